// GUI test of the element pick in the main frame: a left click on a wall
// names it in the status bar, a drag turns the building and names nothing, a
// click on the background clears the line and brings the hint back.
#include "app/MainFrame.h"
#include "model/ElementKey.h"
#include "modelfile/FileIOService.h"
#include "qt/QtText.h"
#include "qt/QtViewWidget.h"
#include "tests/gui/GuiFixture.h"
#include "view/ElementInfo.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>

#include <clocale>
#include <fstream>

namespace {

void SendMove(QWidget* w, QPoint p, Qt::MouseButtons buttons) {
    QMouseEvent move(QEvent::MouseMove, QPointF(p), QPointF(w->mapToGlobal(p)), Qt::NoButton, buttons,
                     Qt::NoModifier);
    QApplication::sendEvent(w, &move);
}

} // namespace

class TestGuiPick : public QObject {
    Q_OBJECT
private slots:
    void clickNamesElementInStatusBar() {
        CSampleScene scene("office");
        QVERIFY(scene.Built);
        std::vector<std::uint8_t> bytes;
        QCOMPARE(CFileIOService::WriteBuffer(scene.Model, bytes), 1L);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Buero.kvgl"));
        std::ofstream(path.toStdString(), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));

        CMainFrame window;
        window.resize(900, 700);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window, 20000));
        QVERIFY(window.OpenModel(path));
        CQtViewWidget* widget = window.ViewWidget();
        CGrfView& view = window.View();
        QVERIFY(
            QTest::qWaitFor([&] { return view.IsContextInitialised() && widget->PaintCount() > 1; }, 20000));
        auto* info = window.statusBar()->findChild<QLabel*>(QStringLiteral("elementInfo"));
        auto* hint = window.statusBar()->findChild<QLabel*>(QStringLiteral("navigationHint"));
        QVERIFY(info != nullptr && hint != nullptr);
        QVERIFY(info->text().isEmpty());
        QVERIFY(hint->isVisible());

        // A pixel of a wall in the picture (the view works in device pixels).
        const qreal ratio = widget->devicePixelRatioF();
        QPoint target;
        CElementHit hit;
        bool found = false;
        for (int y = 20; y < widget->height() - 20 && !found; y += 7) {
            for (int x = 20; x < widget->width() - 20 && !found; x += 7) {
                const CPoint device(static_cast<LONG>(x * ratio), static_cast<LONG>(y * ratio));
                found = view.PickElement(device, hit) && hit.Kind == ElementKey::kKindPier;
                target = QPoint(x, y);
            }
        }
        QVERIFY2(found, "no wall to be seen");
        const QString expected = QStringFrom1252(DescribeElement(window.Model(), hit));
        QVERIFY(expected.contains(QStringLiteral("Wandpfeiler W")));

        QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, target);
        QTRY_COMPARE_WITH_TIMEOUT(info->text(), expected, 5000);
        QVERIFY(!hint->isVisible());

        // A drag from the same place turns the building and names nothing
        // new: the line keeps what the click named.
        const double z0 = view.SceneAngleZ();
        QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
        SendMove(widget, QPoint(80, 20), Qt::LeftButton);
        QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, QPoint(80, 20));
        QVERIFY(view.SceneAngleZ() != z0);
        QCOMPARE(info->text(), expected);

        // A click on the background clears the line; the hint comes back.
        QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
        QTRY_VERIFY_WITH_TIMEOUT(info->text().isEmpty(), 5000);
        QVERIFY(hint->isVisible());
    }
};

int main(int argc, char* argv[]) {
    CQtViewWidget::PrepareSurfaceFormat();
    UsePrivateSettingsFolder();
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    TestGuiPick test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_gui_pick.moc"
