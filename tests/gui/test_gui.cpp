// GUI tests of the Qt view window (qt) and the main frame
// (app/). They need an X display; run_gui_test.sh gives them one.
#include "app/ModelLoad.h"
#include "app/MainFrame.h"
#include "app/Ribbon.h"
#include "app/TreeCtrlM1.h"
#include "app/WorkspaceBar.h"
#include "base/MessageBox.h"
#include "model/ElementKey.h"
#include "modelfile/FileIOService.h"
#include "qt/QtCursors.h"
#include "qt/QtKeyMap.h"
#include "qt/QtMessageBox.h"
#include "qt/QtText.h"
#include "qt/QtViewCommands.h"
#include "qt/QtViewDialogs.h"
#include "qt/QtViewWidget.h"
#include "qt/TimerTickFilter.h"
#include "samples/SampleBuildings.h"
#include "tests/gui/GuiFixture.h"
#include "view/ElementPicker.h"
#include "view/ViewCommands.h"
#include "view/ViewKeys.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QCheckBox>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <vector>

namespace {
// Runs action on the first modal dialog or pop-up menu that opens within
// 20 s. The poll ends then in any case, so one that found nothing cannot act
// on a dialog of a later test.
// The widget as it is where Qt cannot make a context: it reports none, and
// Qt calls neither initializeGL nor paintGL (so PaintCount stays 0).
class CNoContextWidget : public CQtViewWidget {
protected:
    bool ContextUsable() const override { return false; }
    void initializeGL() override {}
    void paintGL() override {}
};

void WhenModalOpens(std::function<void(QWidget*)> action) {
    auto* poll = new QTimer;
    poll->setInterval(10);
    QElapsedTimer started;
    started.start();
    QObject::connect(poll, &QTimer::timeout, [poll, action, started] {
        if (started.hasExpired(20000)) {
            poll->stop();
            poll->deleteLater();
            return;
        }
        QWidget* w = QApplication::activePopupWidget();
        if (w == nullptr) {
            w = QApplication::activeModalWidget();
        }
        if (w != nullptr && w->isVisible()) {
            poll->stop();
            poll->deleteLater();
            action(w);
        }
    });
    poll->start();
}

void SendMove(QWidget* w, QPoint p, Qt::MouseButtons buttons, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QMouseEvent move(QEvent::MouseMove, QPointF(p), QPointF(w->mapToGlobal(p)), Qt::NoButton, buttons, mods);
    QApplication::sendEvent(w, &move);
}

void SendWheel(QWidget* w, QPoint p, int angle) {
    QWheelEvent wheel(QPointF(p), QPointF(w->mapToGlobal(p)), QPoint(), QPoint(0, angle), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &wheel);
}

bool SceneHasExtent(const CGrfView& view) {
    const CGLRect3D& e = view.SceneExtent();
    return (e.xmax - e.xmin) + (e.ymax - e.ymin) + (e.zmax - e.zmin) > 1e-6;
}

} // namespace

class TestGui : public QObject {
    Q_OBJECT
private slots:
    // --- translation tables and helpers ---

    void keyTable_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("keypad");
        QTest::addColumn<uint>("vk");
        QTest::addColumn<uint>("keyData");
        // The navigation keys of the view: cursor block extended, keypad not,
        // keypad with and without Num Lock alike.
        QTest::newRow("left") << int(Qt::Key_Left) << false << uint(VK_LEFT) << uint(0x14B);
        QTest::newRow("up") << int(Qt::Key_Up) << false << uint(VK_UP) << uint(0x148);
        QTest::newRow("right") << int(Qt::Key_Right) << false << uint(VK_RIGHT) << uint(0x14D);
        QTest::newRow("down") << int(Qt::Key_Down) << false << uint(VK_DOWN) << uint(0x150);
        QTest::newRow("page up") << int(Qt::Key_PageUp) << false << uint(VK_PRIOR) << uint(0x149);
        QTest::newRow("page down") << int(Qt::Key_PageDown) << false << uint(VK_NEXT) << uint(0x151);
        QTest::newRow("keypad +") << int(Qt::Key_Plus) << true << uint(VK_ADD) << uint(0x4E);
        QTest::newRow("keypad -") << int(Qt::Key_Minus) << true << uint(VK_SUBTRACT) << uint(0x4A);
        QTest::newRow("keypad 2") << int(Qt::Key_2) << true << uint(VK_NUMPAD2) << uint(0x50);
        QTest::newRow("keypad 8") << int(Qt::Key_8) << true << uint(VK_NUMPAD8) << uint(0x48);
        QTest::newRow("keypad 4") << int(Qt::Key_4) << true << uint(VK_NUMPAD4) << uint(0x4B);
        QTest::newRow("keypad 6") << int(Qt::Key_6) << true << uint(VK_NUMPAD6) << uint(0x4D);
        QTest::newRow("keypad 4 no numlock") << int(Qt::Key_Left) << true << uint(VK_LEFT) << uint(0x4B);
        QTest::newRow("keypad 8 no numlock") << int(Qt::Key_Up) << true << uint(VK_UP) << uint(0x48);
        QTest::newRow("main +") << int(Qt::Key_Plus) << false << uint(0xBB) << uint(0x0D);
        QTest::newRow("main =") << int(Qt::Key_Equal) << false << uint(0xBB) << uint(0x0D);
        QTest::newRow("main -") << int(Qt::Key_Minus) << false << uint(0xBD) << uint(0x0C);
        QTest::newRow("main 4") << int(Qt::Key_4) << false << uint('4') << uint(0x05);
        QTest::newRow("escape") << int(Qt::Key_Escape) << false << uint(VK_ESCAPE) << uint(0x01);
        QTest::newRow("letter a") << int(Qt::Key_A) << false << uint('A') << uint(0x1E);
    }
    void keyTable() {
        QFETCH(int, key);
        QFETCH(bool, keypad);
        QFETCH(uint, vk);
        QFETCH(uint, keyData);
        CWinKey out;
        const Qt::KeyboardModifiers mods = keypad ? Qt::KeypadModifier : Qt::NoModifier;
        QVERIFY(TranslateQtKey(key, mods, false, out));
        QCOMPARE(out.VirtualKey, vk);
        QCOMPARE(out.KeyData, keyData);
        // A held key carries the previous-state bit; the view's code ignores it.
        QVERIFY(TranslateQtKey(key, mods, true, out));
        QCOMPARE(out.KeyData, keyData | KF_REPEAT);
        QCOMPARE(CGrfViewTools::iOnKeysSrv(out.KeyData), CGrfViewTools::iOnKeysSrv(keyData));
    }

    void textConversion() {
        // Umlauts, sharp s, the euro sign and the German quotes of cp1252.
        const std::string bytes = "Gr\xF6\xDF"
                                  "e \x80 \x84x\x93";
        const QString text = QStringFrom1252(bytes);
        QCOMPARE(text, QString::fromUtf8("Größe € „x“"));
        QCOMPARE(QStringTo1252(text), bytes);
        QCOMPARE(QStringTo1252(QString::fromUtf8("日")), std::string("?"));
    }

    void tickFilter() {
        CTimerTickFilter f;
        f.Started(10, 7, 0);
        f.Started(1, 15, 0);
        QVERIFY(f.Accept(10, 7000)); // on time
        f.DropQueued(7200);
        QVERIFY(f.Accept(1, 15000)); // due after the drop: handled
        f.DropQueued(15100);
        // The handler took 40 ms: both ticks that fell due meanwhile waited.
        QVERIFY(!f.Accept(10, 55000)); // due at 14 ms, before the drop at 15.1 ms
        f.DropQueued(55100);
        QVERIFY(f.Accept(10, 62100)); // rescheduled from 55 ms: due 62 ms, after the drop
        QVERIFY(!f.Accept(4, 1000));  // never started or killed
        f.Stopped(10);
        QVERIFY(!f.Accept(10, 70000));
    }

    void cursorImages() {
        for (UINT id : {kCursorDragDark, kCursorDragLight, kCursorZoomLight, kCursorZoomDark}) {
            QVERIFY2(HasViewCursorImage(id), qPrintable(QString::number(id)));
            QCOMPARE(ViewCursor(id).shape(), Qt::BitmapCursor);
        }
        QCOMPARE(ViewCursor(kCursorArrow).shape(), Qt::ArrowCursor);

        // Zoom mode over the white background: the dark magnifier 2802.
        CSampleScene scene;
        auto widget = ShowViewOn(scene);
        QVERIFY(widget);
        widget->View().OnBntZoom();
        SendMove(widget.get(), QPoint(50, 50), Qt::NoButton);
        QCOMPARE(widget->CurrentCursorId(), kCursorZoomLight);
        QCOMPARE(widget->cursor().shape(), Qt::BitmapCursor);
        widget->View().SetBackgroundColor(0x202020);
        SendMove(widget.get(), QPoint(52, 50), Qt::NoButton);
        QCOMPARE(widget->CurrentCursorId(), kCursorZoomDark);

        // The rubber band: first click starts it, the light cross shows over
        // the dark background while dragging, the second click zooms.
        CGrfView& view = widget->View();
        QTest::mouseClick(widget.get(), Qt::LeftButton, Qt::NoModifier, QPoint(100, 80));
        QVERIFY(view.Tools().Dragging());
        SendMove(widget.get(), QPoint(300, 220), Qt::NoButton);
        QCOMPARE(widget->CurrentCursorId(), kCursorDragDark);
        QVERIFY(view.State().All());
        QTest::mouseClick(widget.get(), Qt::LeftButton, Qt::NoModifier, QPoint(300, 220));
        QVERIFY(!view.Tools().Dragging());
        QVERIFY(!view.State().All());
        QVERIFY(view.ZoomFactor() > 1.0);
    }

    void messageBoxAnswers_data() {
        QTest::addColumn<uint>("type");
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("buttons");
        QTest::newRow("ok") << uint(MB_OK | MB_ICONINFORMATION) << int(QMessageBox::Ok) << IDOK
                            << QStringLiteral("OK");
        QTest::newRow("yes") << uint(MB_YESNO | MB_ICONQUESTION) << int(QMessageBox::Yes) << IDYES
                             << QStringLiteral("&Ja|&Nein");
        QTest::newRow("no") << uint(MB_YESNOCANCEL) << int(QMessageBox::No) << IDNO
                            << QStringLiteral("&Ja|&Nein|Abbrechen");
        QTest::newRow("cancel") << uint(MB_OKCANCEL | MB_ICONWARNING) << int(QMessageBox::Cancel) << IDCANCEL
                                << QStringLiteral("OK|Abbrechen");
        QTest::newRow("retry") << uint(0x0005) << int(QMessageBox::Retry) << 4
                               << QStringLiteral("&Wiederholen|Abbrechen");
    }
    void messageBoxAnswers() {
        QFETCH(uint, type);
        QFETCH(int, button);
        QFETCH(int, answer);
        QFETCH(QString, buttons);
        QString shown;
        QStringList texts;
        WhenModalOpens([&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            if (box == nullptr) {
                w->close();
                return;
            }
            shown = box->text();
            for (QAbstractButton* b : box->buttons()) {
                texts << b->text();
            }
            QAbstractButton* b = box->button(static_cast<QMessageBox::StandardButton>(button));
            if (b != nullptr) {
                b->click();
            } else {
                box->reject();
            }
        });
        const int got = QtShowMessageBox(nullptr, "Schl\xFCssel unbekannt.",
                                         "Pr\xFC"
                                         "fung",
                                         type);
        QCOMPARE(got, answer);
        QCOMPARE(shown, QString::fromUtf8("Schlüssel unbekannt."));
        // German buttons whether Qt's translations are installed or not.
        texts.sort();
        QStringList expected = buttons.split(QLatin1Char('|'));
        expected.sort();
        QCOMPARE(texts, expected);
    }

    void contextMenuReturnsChoice() {
        CSampleScene scene;
        auto widget = ShowViewOn(scene);
        QVERIFY(widget);
        std::vector<CMenuItem> menu(4);
        menu[0].Id = 2736;
        menu[0].Text = "&Zoom";
        menu[1].Separator = true;
        menu[2].Text = "&Ansicht";
        menu[2].Children.resize(2);
        menu[2].Children[0].Id = 2764;
        menu[2].Children[0].Text = "Vorderansicht";
        menu[2].Children[1].Id = 2753;
        menu[2].Children[1].Text = "Draufsicht";
        menu[2].Children[1].Checked = true;
        menu[3].Id = 2737;
        menu[3].Text = "Zoom zu&r\xFC"
                       "cksetzen";
        menu[3].Enabled = false;

        QStringList texts;
        WhenModalOpens([&](QWidget* w) {
            auto* popup = qobject_cast<QMenu*>(w);
            QVERIFY(popup != nullptr);
            for (QAction* a : popup->actions()) {
                texts << a->text();
            }
            QAction* zoom = popup->actions().at(0);
            QTest::mouseClick(popup, Qt::LeftButton, Qt::NoModifier, popup->actionGeometry(zoom).center());
        });
        QCOMPARE(widget->TrackContextMenu(menu, CPoint(20, 20)), UINT(2736));
        QCOMPARE(texts.size(), 4);
        QCOMPARE(texts.at(3), QString::fromUtf8("Zoom zu&rücksetzen"));

        WhenModalOpens([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
        QCOMPARE(widget->TrackContextMenu(menu, CPoint(20, 20)), UINT(0));
    }

    void rightButtonMenuChangesPicture() {
        CSampleScene scene;
        auto widget = ShowViewOn(scene);
        QVERIFY(widget);
        CGrfView& view = widget->View();
        QVERIFY(view.State().Walls());
        const QImage before = widget->grabFramebuffer();
        const int paints = widget->PaintCount();

        QStringList top;
        bool iconsShown = false;
        bool chosen = false;
        WhenModalOpens([&](QWidget* w) {
            auto* popup = qobject_cast<QMenu*>(w);
            QVERIFY(popup != nullptr);
            QAction* visibility = nullptr;
            for (QAction* a : popup->actions()) {
                top << a->text();
                if (a->text() == QStringLiteral("&Sichtbarkeit")) {
                    visibility = a;
                }
                if (a->text() == QStringLiteral("&Ansicht") && a->menu() != nullptr) {
                    iconsShown = !a->menu()->actions().isEmpty();
                    for (QAction* v : a->menu()->actions()) {
                        iconsShown = iconsShown && !v->icon().isNull();
                    }
                }
            }
            QVERIFY(visibility != nullptr && visibility->menu() != nullptr);
            QTest::mouseClick(popup, Qt::LeftButton, Qt::NoModifier,
                              popup->actionGeometry(visibility).center());
            QMenu* sub = visibility->menu();
            QTRY_VERIFY_WITH_TIMEOUT(sub->isVisible(), 10000);
            for (QAction* a : sub->actions()) {
                if (a->text() == QString::fromUtf8("Wände")) {
                    QVERIFY(a->isChecked());
                    QTest::mouseClick(sub, Qt::LeftButton, Qt::NoModifier, sub->actionGeometry(a).center());
                    chosen = true;
                    return;
                }
            }
        });
        QTest::mousePress(widget.get(), Qt::RightButton, Qt::NoModifier, QPoint(200, 150));
        QTest::mouseRelease(widget.get(), Qt::RightButton, Qt::NoModifier, QPoint(200, 150));
        QVERIFY(chosen);
        QCOMPARE(top.size(), 9);
        QCOMPARE(top.at(8), QStringLiteral("A&usgabe"));
        QVERIFY(iconsShown);
        QVERIFY(!view.State().Walls());
        QVERIFY(!view.ContextMenuOpen());
        QTRY_VERIFY_WITH_TIMEOUT(widget->PaintCount() > paints, 10000);
        const QImage after = widget->grabFramebuffer();
        const CImageDifference d = CompareImages(before, after, 24);
        QVERIFY2(d.ShareAbove > 0.002, qPrintable(QString::number(d.ShareAbove)));
    }

    void mainFrameCommands() {
        CSampleScene scene;
        QVERIFY(scene.Built);
        CMainFrame window;
        QTemporaryDir dir;
        std::vector<std::uint8_t> bytes;
        QCOMPARE(CFileIOService::WriteBuffer(scene.Model, bytes), 1L);
        const QString path = dir.filePath(QStringLiteral("Buero.kvgl"));
        std::ofstream(path.toStdString(), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window, 20000));
        QVERIFY(window.OpenModel(path));
        CGrfView& view = window.View();
        // Every large button of the ribbon has an icon made in the project.
        int large = 0;
        for (QToolButton* b : window.Ribbon()->findChildren<QToolButton*>()) {
            if (b->defaultAction() != nullptr && b->toolButtonStyle() == Qt::ToolButtonTextUnderIcon) {
                QVERIFY2(!b->icon().isNull(), qPrintable(b->text()));
                ++large;
            }
        }
        QVERIFY(large >= 10);
        // "Wände (Wandpfeiler)" is a check box of "Optionen" with the view's mark.
        auto* walls = qobject_cast<QCheckBox*>(window.Ribbon()->Element(705));
        QVERIFY(walls != nullptr);
        QCOMPARE(walls->text(), QString::fromUtf8("Wände (Wandpfeiler)"));
        QVERIFY(walls->isChecked());
        window.Ribbon()->ShowCategory(2);
        QTRY_VERIFY(walls->isVisible());
        QTest::mouseClick(walls, Qt::LeftButton);
        QVERIFY(!view.State().Walls());
        QVERIFY(!walls->isChecked());
        // The commands without a place of their own in the ribbon are under
        // "Extras"; zooming greys what the rules grey.
        QAction* rotate = window.Commands()->Action(kCmdMouseRotation);
        QVERIFY(window.Ribbon()->Category(QStringLiteral("Extras"))->findChildren<QToolButton*>().size() > 20);
        QVERIFY(rotate->isEnabled());
        window.RibbonAction(700)->trigger();
        QVERIFY(view.State().Zoom());
        window.Commands()->UpdateAll();
        QVERIFY(!rotate->isEnabled());
        QVERIFY(window.RibbonAction(700)->isChecked());
        // The marking kinds from the settings: walls and columns.
        QVERIFY(window.RibbonAction(32821)->isChecked());
        QVERIFY(!window.RibbonAction(32823)->isChecked());
    }

    // --- dialogs ---

    void cameraDialog() {
        CCameraDialogData data;
        data.FieldOfView = 45.0f;
        data.PosZ = 80.0f;
        {
            CQtCameraDialog dialog(data);
            QCOMPARE(dialog.windowTitle(), QString::fromUtf8("Einstellungen: Virtuelle Kamera"));
            // The texts of the dialog as the users know them, in order.
            QStringList texts;
            for (QObject* child : dialog.findChildren<QObject*>()) {
                if (auto* box = qobject_cast<QGroupBox*>(child)) {
                    texts << box->title();
                } else if (auto* label = qobject_cast<QLabel*>(child)) {
                    texts << label->text();
                } else if (auto* button = qobject_cast<QPushButton*>(child)) {
                    texts << button->text();
                }
            }
            const QStringList expected = {"Sichtbarer Bereich",
                                          "Blickwinkel",
                                          "Grad",
                                          "Near Clipping",
                                          "m",
                                          "Far Clipping",
                                          "m",
                                          "Position",
                                          "x:",
                                          "m",
                                          "y:",
                                          "m",
                                          "z:",
                                          "m",
                                          "Schrittweite",
                                          "x:",
                                          "m",
                                          "y:",
                                          "m",
                                          "z:",
                                          "m",
                                          "Hierbei handelt sich um bildschirmbezogene Koordinatenachsen.",
                                          "&OK",
                                          "Abbrechen"};
            QCOMPARE(texts, expected);
            QCOMPARE(dialog.Field(CCameraDialogData::kIdFov)->text(), QStringLiteral("45"));
            QCOMPARE(dialog.Field(CCameraDialogData::kIdPosZ)->text(), QStringLiteral("80"));
            dialog.Field(CCameraDialogData::kIdFov)->setText(QStringLiteral("30,5"));
            dialog.Field(CCameraDialogData::kIdStepX)->setText(QStringLiteral("1.25"));
            dialog.accept();
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
        }
        QCOMPARE(data.FieldOfView, 30.5f);
        QCOMPARE(data.StepX, 1.25f);
        QCOMPARE(data.PosZ, 80.0f);

        // Not a number: the user is told, the dialog stays and nothing changes.
        CMessageCapture capture;
        {
            CQtCameraDialog dialog(data);
            dialog.Field(CCameraDialogData::kIdNear)->setText(QStringLiteral("nah"));
            dialog.Field(CCameraDialogData::kIdFov)->setText(QStringLiteral("60"));
            dialog.accept();
            QVERIFY(dialog.result() != int(QDialog::Accepted));
        }
        QCOMPARE(capture.Messages().size(), std::size_t(1));
        QCOMPARE(QString::fromStdString(capture.Messages()[0].Utf8()),
                 QString::fromUtf8("Bitte geben Sie eine Zahl ein."));
        QCOMPARE(data.FieldOfView, 30.5f);

        // Numbers that would leave the picture blank: refused the same way.
        {
            CQtCameraDialog dialog(data);
            dialog.Field(CCameraDialogData::kIdNear)->setText(QStringLiteral("0"));
            dialog.Field(CCameraDialogData::kIdFov)->setText(QStringLiteral("60"));
            dialog.accept();
            QVERIFY(dialog.result() != int(QDialog::Accepted));
            dialog.Field(CCameraDialogData::kIdNear)->setText(QStringLiteral("1"));
            dialog.Field(CCameraDialogData::kIdFar)->setText(QStringLiteral("1"));
            dialog.accept();
            QVERIFY(dialog.result() != int(QDialog::Accepted));
        }
        QCOMPARE(capture.Messages().size(), std::size_t(3));
        QCOMPARE(QString::fromStdString(capture.Messages()[1].Utf8()),
                 QString::fromUtf8("Die vordere Schnittebene muss größer als 0 sein."));
        QCOMPARE(QString::fromStdString(capture.Messages()[2].Utf8()),
                 QString::fromUtf8("Die hintere Schnittebene muss hinter der vorderen liegen."));
        QCOMPARE(data.FieldOfView, 30.5f);
    }

    void numbersOnGermanDesktop() {
        // What QApplication does on a German desktop: the dialogs still take
        // both decimal signs, and labels keep the user's comma.
        const std::string saved = std::setlocale(LC_ALL, nullptr);
        if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) {
            QSKIP("no German locale installed");
        }
        CCameraDialogData data;
        {
            CQtCameraDialog dialog(data);
            dialog.Field(CCameraDialogData::kIdFov)->setText(QStringLiteral("30.5"));
            dialog.Field(CCameraDialogData::kIdNear)->setText(QStringLiteral("0,25"));
            dialog.accept();
        }
        char label[16];
        std::snprintf(label, sizeof label, "%.2f", 1.5);
        std::setlocale(LC_ALL, saved.c_str());
        QCOMPARE(data.FieldOfView, 30.5f);
        QCOMPARE(data.NearClip, 0.25f);
        // Labels drawn into the picture follow the user's number format.
        QCOMPARE(QString::fromLatin1(label), QStringLiteral("1,50"));
    }

    void rotateDialog() {
        CRotateFlyParam data;
        data.RollStep = 2.5f;
        {
            CQtRotateDialog dialog(data);
            QCOMPARE(dialog.Field(CRotateFlyParam::kIdRollStep)->text(), QStringLiteral("2.5"));
            dialog.Field(CRotateFlyParam::kIdRollStep)->setText(QStringLiteral("5"));
            dialog.Field(CRotateFlyParam::kIdPitch)->setText(QStringLiteral("-12,5"));
            dialog.accept();
        }
        QVERIFY(data.Accepted);
        QCOMPARE(data.RollStep, 5.0f);
        QCOMPARE(data.Pitch, -12.5f);

        // Through the view: cancel leaves the camera as it was.
        CSampleScene scene;
        auto widget = ShowViewOn(scene);
        QVERIFY(widget);
        const float before = widget->View().RollStep();
        WhenModalOpens([](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); });
        widget->View().OnOptionSetRotate();
        QCOMPARE(widget->View().RollStep(), before);
        WhenModalOpens([](QWidget* w) {
            w->findChild<QLineEdit*>(QStringLiteral("edit2704"))->setText(QStringLiteral("7.5"));
            qobject_cast<QDialog*>(w)->accept();
        });
        widget->View().OnOptionSetRotate();
        QCOMPARE(widget->View().RollStep(), 7.5f);
    }

    // --- the view on a sample building ---

    void drawsBuilding() {
        CSampleScene scene;
        QVERIFY(scene.Built);
        auto widget = ShowViewOn(scene);
        QVERIFY(widget);
        const QImage picture = widget->grabFramebuffer();
        QCOMPARE(picture.size(), QSize(480, 360) * widget->devicePixelRatio());
        const QRgb background = qRgb(255, 255, 255); // the view's default background
        const int drawn = CountPixelsUnlike(picture, background);
        QVERIFY2(drawn > picture.width() * picture.height() / 50, qPrintable(QString::number(drawn)));
        // Seen from above the building leaves the background around it free.
        widget->View().OnBtnPlanView();
        const QImage plan = widget->grabFramebuffer();
        QCOMPARE(plan.pixel(0, 0) & 0xFFFFFF, background & 0xFFFFFF);
        QVERIFY(CountPixelsUnlike(plan, background) > plan.width() * plan.height() / 50);
    }

    void leftDragTurnsScene() {
        CSampleScene scene;
        auto widget = ShowViewOn(scene);
        QVERIFY(widget);
        CGrfView& view = widget->View();
        const double x0 = view.SceneAngleX();
        const double z0 = view.SceneAngleZ();
        const int paints = widget->PaintCount();
        QTest::mousePress(widget.get(), Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
        QVERIFY(view.LeftNavigation());
        SendMove(widget.get(), QPoint(160, 130), Qt::LeftButton);
        // Half a degree per pixel: z with x, x with y.
        // Half a degree per device pixel (the view works in device pixels).
        const double r = widget->devicePixelRatio();
        QCOMPARE(view.SceneAngleZ(), z0 + 30.0 * r);
        QCOMPARE(view.SceneAngleX(), x0 + 15.0 * r);
        SendMove(widget.get(), QPoint(150, 130), Qt::LeftButton);
        QCOMPARE(view.SceneAngleZ(), z0 + 25.0 * r);
        QTest::mouseRelease(widget.get(), Qt::LeftButton, Qt::NoModifier, QPoint(150, 130));
        QVERIFY(!view.LeftNavigation());
        // Moving without a button turns nothing.
        SendMove(widget.get(), QPoint(10, 10), Qt::NoButton);
        QCOMPARE(view.SceneAngleZ(), z0 + 25.0 * r);
        QTRY_VERIFY_WITH_TIMEOUT(widget->PaintCount() > paints, 10000);

        // Moves with only the middle button held pan the scene sideways.
        const float pan0 = view.PanX();
        SendMove(widget.get(), QPoint(200, 100), Qt::MiddleButton);
        SendMove(widget.get(), QPoint(180, 100), Qt::MiddleButton);
        QVERIFY(view.MiddlePanActive());
        QCOMPARE(view.PanX(), pan0 + view.HorPanStep() * 0.045f * 20.0f * static_cast<float>(r));
        SendMove(widget.get(), QPoint(180, 100), Qt::NoButton);
        QVERIFY(!view.MiddlePanActive());
        // Only the middle button alone pans: with Shift or Ctrl held the key
        // flags carry MK_SHIFT or MK_CONTROL as well.
        for (Qt::KeyboardModifier mod : {Qt::ShiftModifier, Qt::ControlModifier}) {
            SendMove(widget.get(), QPoint(200, 100), Qt::MiddleButton, mod);
            SendMove(widget.get(), QPoint(180, 100), Qt::MiddleButton, mod);
            QVERIFY(!view.MiddlePanActive());
        }
    }

    void wheelZoomRunsOnTimer() {
        CSampleScene scene;
        auto widget = ShowViewOn(scene);
        QVERIFY(widget);
        CGrfView& view = widget->View();
        QVERIFY(SceneHasExtent(view));
        const CGLRect3D& e = view.SceneExtent();
        const double amount = ((e.xmax - e.xmin) + (e.ymax - e.ymin) + (e.zmax - e.zmin)) * 0.25 / 3.0;
        const double d0 = view.Distance();
        SendWheel(widget.get(), QPoint(200, 150), 120); // one notch away from the user: closer
        // The first of the 15 steps at once, the rest on timer 10.
        QVERIFY(widget->TimerActive(kTimerWheelZoom));
        QCOMPARE(view.WheelZoom().Direction, 0);
        QVERIFY(std::fabs(view.Distance() - (d0 - 0.5 * amount / 15.0)) < 1e-3 * amount);
        QTRY_VERIFY_WITH_TIMEOUT(!widget->TimerActive(kTimerWheelZoom), 20000);
        QVERIFY(!view.WheelZoom().Running);
        // 0.5 + 1 x 5 + 1.25 x 2 + 1 x 5 + 0.5 + 1/3 fifteenths of the amount.
        const double total = amount * (13.0 + 5.0 / 6.0) / 15.0;
        QVERIFY2(
            std::fabs(view.Distance() - (d0 - total)) < 1e-3 * amount,
            qPrintable(QStringLiteral("%1 -> %2, expected %3").arg(d0).arg(view.Distance()).arg(d0 - total)));
    }

    void fineWheelSumsToNotches() {
        CSampleScene scene;
        auto widget = ShowViewOn(scene);
        QVERIFY(widget);
        CGrfView& view = widget->View();
        QVERIFY(SceneHasExtent(view));
        const float d0 = view.Distance();
        // A touchpad sends eighths of a notch: nothing happens until they
        // make a whole one, then one zoom step starts.
        for (int i = 0; i < 7; ++i) {
            SendWheel(widget.get(), QPoint(200, 150), 15);
        }
        QVERIFY(!view.WheelZoom().Running);
        QCOMPARE(view.Distance(), d0);
        SendWheel(widget.get(), QPoint(200, 150), 15);
        QVERIFY(view.WheelZoom().Running);
        QCOMPARE(view.WheelZoom().Direction, 0);
        const double amount = view.WheelZoom().Amount;
        // Half a notch back and half forward again: the turn back dropped
        // what was summed, so this makes no notch either.
        SendWheel(widget.get(), QPoint(200, 150), -60);
        SendWheel(widget.get(), QPoint(200, 150), 60);
        QCOMPARE(view.WheelZoom().Direction, 0);
        QCOMPARE(view.WheelZoom().Amount, amount);
        QTRY_VERIFY_WITH_TIMEOUT(!widget->TimerActive(kTimerWheelZoom), 20000);
    }

    void keysTurnAndPan() {
        CSampleScene scene;
        auto widget = ShowViewOn(scene);
        QVERIFY(widget);
        CGrfView& view = widget->View();
        const double z0 = view.SceneAngleZ();
        const double x0 = view.SceneAngleX();
        QTest::keyClick(widget.get(), Qt::Key_Left);
        QCOMPARE(view.SceneAngleZ(), z0 - view.RollStep());
        QTest::keyClick(widget.get(), Qt::Key_PageDown);
        QCOMPARE(view.SceneAngleX(), x0 + view.PitchStep());
        const float pan0 = view.PanX();
        QTest::keyClick(widget.get(), Qt::Key_4, Qt::KeypadModifier);
        QCOMPARE(view.PanX(), pan0 + view.HorPanStep());
        // Cursor left and keypad 4 share the scan code; only the extended bit
        // tells them apart, so the angle did not change this time.
        QCOMPARE(view.SceneAngleZ(), z0 - view.RollStep());
        const float d0 = view.Distance();
        QTest::keyClick(widget.get(), Qt::Key_Plus, Qt::KeypadModifier);
        QCOMPARE(view.Distance(), d0 - 2.0f * view.ZoomStep());
    }

    void escapeStopsRotation() {
        CSampleScene scene;
        auto widget = ShowViewOn(scene);
        QVERIFY(widget);
        CGrfView& view = widget->View();
        const double z0 = view.SceneAngleZ();
        view.OnAnimationRotation();
        QVERIFY(widget->TimerActive(kTimerRotation));
        // Ticks of 15 ms turn the scene by half the roll step each.
        QTRY_VERIFY_WITH_TIMEOUT(view.SceneAngleZ() >= z0 + 3.0 * view.RollStep() * 0.5, 10000);
        QTest::keyClick(widget.get(), Qt::Key_Escape);
        QVERIFY(!widget->TimerActive(kTimerRotation));
        const double stopped = view.SceneAngleZ();
        QTest::qWait(60);
        QCOMPARE(view.SceneAngleZ(), stopped);
    }

    void progressMessage() {
        CSampleScene scene;
        auto widget = ShowViewOn(scene);
        QVERIFY(widget);
        // Host code sends the progress message (50 %). The bar goes over the
        // next frame; the frame after that covers it again.
        {
            // Shown, as host code reports progress in a loop without
            // returning to the event loop: from the second message on, each
            // bar is painted while its message is handled and is on the
            // screen at once (the first may still wait for the frame Qt is
            // composing).
            CViewMessageEvent first(WM_PROCESS_INIT, 10, 0);
            QApplication::sendEvent(widget.get(), &first);
            for (const unsigned long percent : {50UL, 75UL, 100UL}) {
                const int paints = widget->PaintCount();
                CViewMessageEvent message(WM_PROCESS_INIT, percent, 0);
                QApplication::sendEvent(widget.get(), &message);
                QCOMPARE(widget->PaintCount(), paints + 1);
                // The bar runs from x = 120 to 360, rows 172 to 187 (the label sits
                // lower); the fill ends at its share.
                const int filledTo = 120 + static_cast<int>(240 * percent / 100);
                // The X server may show the frame a moment later (under load);
                // waiting without the event loop, which would deliver the
                // frame that covers the bar.
                QImage screen;
                qreal r = 1.0;
                for (int tries = 0; tries < 40; ++tries) {
                    screen = widget->screen()->grabWindow(widget->winId()).toImage();
                    r = screen.width() / qreal(widget->width());
                    if ((screen.pixel(QPoint(int((filledTo - 5) * r), int(173 * r))) & 0xFFFFFF) ==
                        (qRgb(0x80, 0x80, 0xFF) & 0xFFFFFF)) {
                        break;
                    }
                    QThread::msleep(25);
                }
                QCOMPARE(screen.pixel(QPoint(int((filledTo - 5) * r), int(173 * r))) & 0xFFFFFF,
                         qRgb(0x80, 0x80, 0xFF) & 0xFFFFFF);
                if (percent < 100) {
                    QCOMPARE(screen.pixel(QPoint(int((filledTo + 5) * r), int(173 * r))) & 0xFFFFFF,
                             qRgb(255, 255, 255) & 0xFFFFFF);
                }
            }
            // The view asked for a new frame as well; it covers the bar.
            const int paints = widget->PaintCount();
            QTRY_VERIFY_WITH_TIMEOUT(widget->PaintCount() > paints, 5000);
        }
        widget->hide();
        const QImage scene0 = widget->grabFramebuffer();
        CViewMessageEvent message(WM_PROCESS_INIT, 50, 0);
        QApplication::sendEvent(widget.get(), &message);
        const QImage picture = widget->grabFramebuffer();
        // 480 x 360: the bar is 240 x 18 pixels around the centre, half filled
        // with 0xFF8080 (COLORREF: blue 0xFF, green and red 0x80).
        const QRgb bar = qRgb(0x80, 0x80, 0xFF) & 0xFFFFFF;
        const qreal r = widget->devicePixelRatio(); // the bar is laid out in device pixels
        const auto at = [r](int x, int y) {
            return QPoint(static_cast<int>(x * r), static_cast<int>(y * r));
        };
        QCOMPARE(picture.pixel(at(150, 180)) & 0xFFFFFF, bar);
        QCOMPARE(picture.pixel(at(330, 180)) & 0xFFFFFF, qRgb(255, 255, 255) & 0xFFFFFF);
        // Outside the bar the picture is the scene's.
        QCOMPARE(picture.pixel(at(150, 150)), scene0.pixel(at(150, 150)));
        QCOMPARE(picture.pixel(at(60, 180)), scene0.pixel(at(60, 180)));
        QCOMPARE(widget->grabFramebuffer().pixel(at(150, 180)), scene0.pixel(at(150, 180)));
        // Painting the bar leaves the GL state of the frames after it as it
        // was: the whole picture is the scene's again.
        const CImageDifference d = CompareImages(widget->grabFramebuffer(), scene0, 16);
        QVERIFY2(d.ShareAbove < 0.002, qPrintable(QString::number(d.ShareAbove)));
    }

    void reparentKeepsPicture() {
        CSampleScene scene;
        auto widget = ShowViewOn(scene);
        QVERIFY(widget);
        CGrfView& view = widget->View();
        view.OnBtnPlanView();
        const QImage before = widget->grabFramebuffer();
        const double angleZ = view.SceneAngleZ();
        const float distance = view.Distance();
        QCOMPARE(widget->ContextCount(), 1);
        QVERIFY(view.HasGLContext());

        // Into another window: Qt gives the widget a new context; the view's
        // lists go with the old one and are made again in the new one.
        QWidget frame;
        frame.resize(480, 360);
        widget->setParent(&frame);
        widget->move(0, 0);
        frame.show();
        widget->show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame, 20000));
        const QImage after = widget->grabFramebuffer();
        QCOMPARE(widget->ContextCount(), 2);
        QCOMPARE(widget->ContextReleases(), 1);
        QVERIFY(view.HasGLContext());
        QCOMPARE(view.SceneAngleZ(), angleZ);
        QCOMPARE(view.Distance(), distance);
        const CImageDifference d = CompareImages(before, after, 16);
        QVERIFY2(d.ShareAbove < 0.002, qPrintable(QString::number(d.ShareAbove)));
        widget->setParent(nullptr);
    }

    // A display that gives the widget no context (simulated by CNoContextWidget).
    void noContextTellsUser() {
        CMessageCapture capture;
        CSampleScene scene;
        CNoContextWidget widget;
        widget.View().OnInitialUpdate();
        widget.View().SetBuildData(&scene.Model);
        widget.resize(480, 360);
        widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&widget, 20000));
        QTRY_COMPARE_WITH_TIMEOUT(capture.Messages().size(), std::size_t{1}, 5000);
        QCOMPARE(capture.Messages().front().Utf8(), std::string("ChoosePixelFormat failed"));
        QVERIFY(!widget.View().HasGLContext());

        // The window stays usable and tells it only once: input, a new size
        // and showing it again neither crash nor repeat the message.
        const QPoint c(240, 180);
        QTest::keyClick(&widget, Qt::Key_Left);
        SendWheel(&widget, c, 120);
        QTest::mousePress(&widget, Qt::LeftButton, Qt::NoModifier, c);
        SendMove(&widget, c + QPoint(30, 10), Qt::LeftButton);
        QTest::mouseRelease(&widget, Qt::LeftButton, Qt::NoModifier, c + QPoint(30, 10));
        widget.resize(400, 300);
        widget.hide();
        widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&widget, 20000));
        QTest::qWait(300); // room for wheel ticks and queued checks
        QCOMPARE(capture.Messages().size(), std::size_t{1});
        QCOMPARE(widget.PaintCount(), 0);
    }

    // The view's software wish is fulfilled by the window: Mesa's variable is
    // set for the next context and taken back only when the window set it.
    void softwareWishSetsEnvironment() {
        constexpr const char* kVariable = "LIBGL_ALWAYS_SOFTWARE";
        const bool wasSet = qEnvironmentVariableIsSet(kVariable);
        const QByteArray given = qgetenv(kVariable);
        struct Step {
            bool software;
            const char* expected; // nullptr: unset
        };
        struct Run {
            const char* start; // nullptr: unset
            std::vector<Step> steps;
        };
        const Run runs[] = {
            {nullptr,
             {{true, "1"}, {true, "1"}, {false, nullptr}, {false, nullptr}, {true, "1"}, {false, nullptr}}},
            {"0", {{true, "0"}, {false, "0"}}}, // the user's value stays
            {"1", {{false, "1"}, {true, "1"}, {false, "1"}}},
        };
        CQtViewWidget widget; // never shown: no context, only the wish is acted on
        for (const Run& run : runs) {
            if (run.start != nullptr) {
                qputenv(kVariable, run.start);
            } else {
                qunsetenv(kVariable);
            }
            for (const Step& step : run.steps) {
                CGLSurfaceRequest request;
                request.SoftwareRenderer = step.software;
                CGLSurfaceInfo info;
                widget.CreateGLContext(request, info);
                const QByteArray context = QByteArray("start ") + (run.start ? run.start : "unset") +
                                           ", software " + (step.software ? "on" : "off");
                if (step.expected == nullptr) {
                    QVERIFY2(!qEnvironmentVariableIsSet(kVariable), context.constData());
                } else {
                    QVERIFY2(qgetenv(kVariable) == step.expected, context.constData());
                }
            }
        }
        if (wasSet) {
            qputenv(kVariable, given);
        } else {
            qunsetenv(kVariable);
        }
    }

    void headlessMatchesWidget();
    void smoothEdgesMatchHeadless();
    void windOnlyWindowMatchesHeadless();

    // --- the main frame ---

    // The window opens a member's exchange file as well as model files, and
    // keeps what it shows when a file holds neither.
    void viewerWindowOpensExchangeFiles() {
        CMessageCapture capture;
        CMainFrame window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window, 20000));
        const QString column =
            QString::fromUtf8(KORVANE_SOURCE_DIR "/samples/exchange/column_reinforced.txt");
        QVERIFY(window.OpenModel(column));
        QVERIFY(capture.Messages().empty());
        CGrfView& view = window.View();
        QVERIFY(view.ColumnMemberMode());
        QVERIFY(!window.Entry().GetEntryData().VecBeams().empty());
        QVERIFY(window.windowTitle().contains(QStringLiteral("column_reinforced.txt")));
        QTRY_VERIFY_WITH_TIMEOUT(view.IsContextInitialised() && !view.StartViewPending(), 20000);
        const QImage member = window.ViewWidget()->grabFramebuffer();
        QVERIFY(CountPixelsUnlike(member, qRgb(255, 255, 255)) > member.width() * member.height() / 100);

        // Text without member data: refused with a message, the column stays.
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString notes = dir.filePath(QStringLiteral("notizen.txt"));
        std::ofstream(notes.toStdString()) << "Einkaufsliste\nMilch\n";
        QVERIFY(!window.OpenModel(notes));
        QCOMPARE(capture.Messages().size(), std::size_t(1));
        QVERIFY(QString::fromStdString(capture.Messages()[0].Utf8()).contains(QStringLiteral("Stabdaten")));
        QVERIFY(view.ColumnMemberMode());
        QVERIFY(window.windowTitle().contains(QStringLiteral("column_reinforced.txt")));

        // A model file afterwards shows the building again.
        CGLDrawDataEx model;
        QVERIFY(BuildSample("residential", model));
        std::vector<std::uint8_t> bytes;
        QCOMPARE(CFileIOService::WriteBuffer(model, bytes), 1L);
        const QString kvgl = dir.filePath(QStringLiteral("haus.kvgl"));
        std::ofstream(kvgl.toStdString(), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        QVERIFY(window.OpenModel(kvgl));
        QVERIFY(!view.ColumnMemberMode());
        QVERIFY(!view.FrameMemberMode());
        QCOMPARE(window.Model().FloorUpper(), model.FloorUpper());
    }

    void viewerWindowOpensFiles() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        CGLDrawDataEx sample;
        {
            CSampleScene scene("residential");
            QVERIFY(scene.Built);
            sample = scene.Model;
        }
        std::vector<std::uint8_t> bytes;
        QCOMPARE(CFileIOService::WriteBuffer(sample, bytes), 1L);
        const QString good = dir.filePath(QStringLiteral("Wohnhaus.kvgl"));
        std::ofstream(good.toStdString(), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        const QString foreign = dir.filePath(QStringLiteral("bild.kvgl"));
        std::ofstream(foreign.toStdString(), std::ios::binary) << std::string(200, 'x');
        const QString cut = dir.filePath(QStringLiteral("halb.kvgl"));
        std::ofstream(cut.toStdString(), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size() / 2));

        CMessageCapture capture;
        CMainFrame window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window, 20000));

        QVERIFY(!window.OpenModel(dir.filePath(QStringLiteral("fehlt.kvgl"))));
        QCOMPARE(capture.Messages().size(), std::size_t(1));
        QVERIFY(
            QString::fromStdString(capture.Messages()[0].Utf8()).contains(QStringLiteral("gibt es nicht")));
        QVERIFY(!window.OpenModel(dir.path()));
        QVERIFY(QString::fromStdString(capture.Messages().back().Utf8()).contains(QStringLiteral("Ordner")));
        QCOMPARE(window.windowTitle(), QStringLiteral("Korvane"));
        // The name as it was given, umlauts and all (file names are UTF-8,
        // messages Windows-1252).
        QVERIFY(!window.OpenModel(dir.filePath(QString::fromUtf8("Größe.kvgl"))));
        QVERIFY2(QString::fromStdString(capture.Messages().back().Utf8())
                     .contains(QString::fromUtf8("/Größe.kvgl“")),
                 capture.Messages().back().Utf8().c_str());
        capture.Clear();

        // The navigation hint in the status bar survives a menu's status tip.
        auto* hint = window.statusBar()->findChild<QLabel*>(QStringLiteral("navigationHint"));
        QVERIFY(hint != nullptr);
        QStatusTipEvent tip{QString()};
        QApplication::sendEvent(&window, &tip);
        QVERIFY(hint->isVisible());
        QVERIFY(hint->text().startsWith(QStringLiteral("Linke Maustaste")));

        QVERIFY(window.OpenModel(good));
        QVERIFY(capture.Messages().empty());
        QCOMPARE(GetCurrentEntry(), &window.Entry());
        QCOMPARE(window.Entry().GetPrgTyp(), ProgramTypeOfModel(sample));
        QCOMPARE(window.Model().FloorUpper(), sample.FloorUpper());
        QVERIFY(window.Model().IsValid());
        QVERIFY(window.windowTitle().contains(QStringLiteral("Wohnhaus.kvgl")));
        QTRY_VERIFY_WITH_TIMEOUT(window.View().IsContextInitialised(), 20000);

        // A damaged file is shown as far as it reads, with a warning.
        QVERIFY(window.OpenModel(cut));
        QCOMPARE(capture.Messages().size(), std::size_t(1));
        QVERIFY(
            QString::fromStdString(capture.Messages()[0].Utf8()).contains(QStringLiteral("unvollständig")));
        capture.Clear();

        // A file of another kind: the identification message of the document.
        QVERIFY(window.OpenModel(foreign));
        QCOMPARE(capture.Messages().size(), std::size_t(1));
        QCOMPARE(QString::fromStdString(capture.Messages()[0].Utf8()),
                 QString::fromUtf8("  Identifikationsprüfung:\n  Schlüssel unbekannt."));
        QCOMPARE(capture.Messages()[0].type & 0xF0u, unsigned(MB_ICONINFORMATION));
        capture.Clear();

        // Datei > Öffnen… asks for a *.kvgl file and opens it.
        QAction* open = nullptr;
        for (QAction* a : window.findChildren<QAction*>()) {
            if (a->text() == QString::fromUtf8("Öff&nen...")) {
                open = a;
            }
        }
        QVERIFY(open != nullptr);
        QString filter;
        QString labels;
        WhenModalOpens([&](QWidget* w) {
            auto* dialog = qobject_cast<QFileDialog*>(w);
            if (dialog == nullptr) {
                w->close();
                return;
            }
            filter = dialog->nameFilters().join(QLatin1Char(';'));
            labels = dialog->labelText(QFileDialog::FileName) + QLatin1Char('|') +
                     dialog->labelText(QFileDialog::Accept) + QLatin1Char('|') +
                     dialog->labelText(QFileDialog::Reject);
            dialog->selectFile(good);
            static_cast<QDialog*>(dialog)->accept();
        });
        open->trigger();
        // Model files first; exchange files and any file can be chosen too.
        QCOMPARE(
            filter,
            QStringLiteral("Korvane GL (*.kvgl);Austauschdatei eines Stabs (*.txt *.asc);Alle Dateien (*)"));
        QCOMPARE(labels, QString::fromUtf8("Dateiname:|Ö&ffnen|Abbrechen"));
        QVERIFY(capture.Messages().empty());
        QVERIFY(window.windowTitle().contains(QStringLiteral("Wohnhaus.kvgl")));
        QCOMPARE(window.Model().FloorUpper(), sample.FloorUpper());
    }

    // The workspace pane of the window: unchecking the box of the element
    // under a point takes it out of the picture, checking it brings it back.
    void workspaceTreeHidesElement() {
        CSampleScene scene("office");
        QVERIFY(scene.Built);
        QTemporaryDir dir;
        std::vector<std::uint8_t> bytes;
        QCOMPARE(CFileIOService::WriteBuffer(scene.Model, bytes), 1L);
        const QString path = dir.filePath(QStringLiteral("Buero.kvgl"));
        std::ofstream(path.toStdString(), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        CMainFrame window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window, 20000));
        QVERIFY(window.OpenModel(path));
        CWorkspaceBar* pane = window.Workspace();
        QVERIFY(pane != nullptr);
        QTRY_VERIFY_WITH_TIMEOUT(pane->isVisible(), 10000); // several storeys
        QCOMPARE(pane->windowTitle(), QStringLiteral("Sichtbarkeit der Objekte"));
        CTreeCtrlM1* tree = pane->Tree();
        QCOMPARE(tree->palette().color(QPalette::Base), QColor(0x8C, 0xAD, 0xFF));
        QCOMPARE(tree->topLevelItemCount(), static_cast<int>(scene.Model.FloorNames().size()));
        QTRY_VERIFY_WITH_TIMEOUT(window.View().IsContextInitialised(), 20000);
        CQtViewWidget* widget = window.ViewWidget();

        // An element (not a slab) under some point of the picture.
        CElementHit hit;
        QPoint at;
        ETreeGroup group = ETreeGroup::Walls;
        bool found = false;
        for (int y = widget->height() / 4; y < widget->height() && !found; y += 12) {
            for (int x = widget->width() / 4; x < widget->width() * 3 / 4 && !found; x += 12) {
                if (!window.View().PickElement(CPoint(x, y), hit))
                    continue;
                at = QPoint(x, y);
                found = true;
                switch (hit.Kind) {
                case ElementKey::kKindPier:
                    group = ETreeGroup::Walls;
                    break;
                case ElementKey::kKindColumn:
                    group = ETreeGroup::Columns;
                    break;
                case ElementKey::kKindBeam:
                    group = ETreeGroup::Beams;
                    break;
                case ElementKey::kKindParapet:
                    group = ETreeGroup::Parapets;
                    break;
                default:
                    found = false;
                }
            }
        }
        QVERIFY(found);
        const int storey = ElementKey::Storey(hit.Key);
        const DWORD number = ElementKey::Number(hit.Key);
        const int index = pane->TreeModel().FindElement(group, storey, number);
        QVERIFY(index >= 0);
        QTreeWidgetItem* item = pane->WidgetItem(index);
        for (QTreeWidgetItem* p = item->parent(); p != nullptr; p = p->parent())
            p->setExpanded(true);
        tree->scrollToItem(item);
        const QRect box = tree->CheckBoxRect(item);
        QVERIFY(!box.isEmpty());
        QCOMPARE(item->checkState(0), Qt::Checked);

        widget->update();
        QTest::qWait(100);
        const QImage before = widget->grabFramebuffer();
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, box.center());
        QCOMPARE(item->checkState(0), Qt::Unchecked);
        QCOMPARE(item->parent()->checkState(0), Qt::PartiallyChecked);
        QCOMPARE(item->parent()->parent()->checkState(0), Qt::PartiallyChecked);
        const CGLDrawDataEx& model = window.Model();
        const int hidden = group == ETreeGroup::Walls     ? model.FindHideElement_Pier(storey, number)
                           : group == ETreeGroup::Columns ? model.FindHideElement_Col(storey, number)
                           : group == ETreeGroup::Beams   ? model.FindHideElement_Beam(storey, number)
                                                          : model.FindHideElement_Parapet(storey, number);
        QVERIFY(hidden >= 0);
        CElementHit again;
        QVERIFY(!window.View().PickElement(CPoint(at.x(), at.y()), again) || again.Key != hit.Key);
        const QImage without = widget->grabFramebuffer();
        const CImageDifference d = CompareImages(before, without, 24);
        QVERIFY2(d.ShareAbove > 0.0005, qPrintable(QString::number(d.ShareAbove)));

        // The space bar on the same item checks it again: the picture is back.
        tree->setFocus();
        QCOMPARE(tree->currentItem(), item);
        QTest::keyClick(tree, Qt::Key_Space);
        QCOMPARE(item->checkState(0), Qt::Checked);
        QCOMPARE(item->parent()->parent()->checkState(0), Qt::Checked);
        const QImage back = widget->grabFramebuffer();
        QVERIFY(CompareImages(before, back, 24).ShareAbove < 0.0005);

        // Closing the pane reports it hidden.
        bool reported = true;
        connect(pane, &CWorkspaceBar::paneVisibilityChanged, this, [&](bool visible) { reported = visible; });
        pane->close();
        QVERIFY(!reported);

        // A storey the hide lists cannot hold keeps its box whatever is clicked.
        CGLDrawDataEx odd;
        for (int number : {0, 300}) {
            CGLFloorParam p;
            p.FloorNum = number;
            odd.FloorParam().push_back(p);
            odd.FloorNames().push_back(number == 0 ? "EG" : "Turm");
            odd.PierData().push_back(CGLPierData(number, 1));
        }
        CWorkspaceBar standalone;
        int redraws = 0;
        standalone.FillTree(&odd, [&] { ++redraws; });
        standalone.show();
        QVERIFY(QTest::qWaitForWindowExposed(&standalone, 20000));
        CTreeCtrlM1* oddTree = standalone.Tree();
        QCOMPARE(oddTree->topLevelItemCount(), 2);
        QTreeWidgetItem* tower = oddTree->topLevelItem(0);
        QTreeWidgetItem* ground = oddTree->topLevelItem(1);
        QCOMPARE(tower->text(0), QStringLiteral("Turm"));
        QTest::mouseClick(oddTree->viewport(), Qt::LeftButton, Qt::NoModifier,
                          oddTree->CheckBoxRect(tower).center());
        QCOMPARE(tower->checkState(0), Qt::Checked);
        QVERIFY(odd.VecHideFloor().empty() && odd.VecHidePier().empty());
        QCOMPARE(redraws, 0);
        QTest::mouseClick(oddTree->viewport(), Qt::LeftButton, Qt::NoModifier,
                          oddTree->CheckBoxRect(ground).center());
        QCOMPARE(ground->checkState(0), Qt::Unchecked);
        QCOMPARE(odd.VecHidePier().size(), std::size_t(1));
        QCOMPARE(odd.VecHideFloor().size(), std::size_t(1));
        QCOMPARE(redraws, 1);
        QCOMPARE(tower->checkState(0), Qt::Checked);
    }
};

void TestGui::headlessMatchesWidget() {
#ifndef KORVANE_RENDER_PATH
    QSKIP("korvane-render is not part of this build");
#else
    // The same sample, view and size once through korvane-render (OSMesa, a
    // process of its own) and once in the window; the pictures must agree
    // within rounding of the two rasterisers. Both without smoothing, so
    // every pixel of an edge counts too.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    CSampleScene scene;
    QVERIFY(scene.Built);
    std::vector<std::uint8_t> bytes;
    QCOMPARE(CFileIOService::WriteBuffer(scene.Model, bytes), 1L);
    const QString model = dir.filePath(QStringLiteral("office.kvgl"));
    std::ofstream(model.toStdString(), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    auto widget = ShowViewOn(scene, 480, 360, 0);
    QVERIFY(widget);
    // The window's size in device pixels, as the view draws it.
    const CSize client = widget->ClientSize();
    const QString size = QStringLiteral("%1x%2").arg(client.cx).arg(client.cy);
    const QString png = dir.filePath(QStringLiteral("front.png"));
    QProcess render;
    render.start(QStringLiteral(KORVANE_RENDER_PATH),
                 {model, QStringLiteral("--view"), QStringLiteral("front"), QStringLiteral("--size"), size,
                  QStringLiteral("--antialias"), QStringLiteral("1"), QStringLiteral("-o"), png});
    QVERIFY(render.waitForFinished(60000));
    QVERIFY2(render.exitCode() == 0, render.readAllStandardError().constData());
    const QImage headless(png);
    QVERIFY(!headless.isNull());

    CGrfView& view = widget->View();
    view.OnBtnFrontView();
    const QImage shown = widget->grabFramebuffer();
    QCOMPARE(shown.size(), headless.size());
    QVERIFY(CountPixelsUnlike(shown, qRgb(255, 255, 255)) > shown.width() * shown.height() / 50);
    const CImageDifference d = CompareImages(shown, headless, 16);
    if (d.ShareAbove > 0.002) {
        shown.save(dir.filePath(QStringLiteral("window.png")));
        dir.setAutoRemove(false);
    }
    QVERIFY2(d.ShareAbove <= 0.002, qPrintable(QStringLiteral("%1 %% of the pixels differ by more than 16, "
                                                              "largest difference %2; pictures in %3")
                                                   .arg(d.ShareAbove * 100.0)
                                                   .arg(d.MaxChannel)
                                                   .arg(dir.path())));
    qInfo("largest channel difference %d, %.4f %% of the pixels above 16", d.MaxChannel,
          d.ShareAbove * 100.0);
#endif
}

void TestGui::smoothEdgesMatchHeadless() {
#ifndef KORVANE_RENDER_PATH
    QSKIP("korvane-render is not part of this build");
#else
    // The window as the program makes it asks for multisampling; its edges
    // then resemble korvane-render's enlarged and scaled-down picture far
    // more than the plain one, while the surfaces are the same in all three.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    CSampleScene scene;
    QVERIFY(scene.Built);
    std::vector<std::uint8_t> bytes;
    QCOMPARE(CFileIOService::WriteBuffer(scene.Model, bytes), 1L);
    const QString model = dir.filePath(QStringLiteral("office.kvgl"));
    std::ofstream(model.toStdString(), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    auto widget = ShowViewOn(scene);
    QVERIFY(widget);
    const int samples = widget->View().SurfaceInfo().Samples;
    if (samples < 2) {
        QSKIP("this GL offers no multisampling");
    }
    QCOMPARE(widget->Samples(), 4);
    CGrfView& view = widget->View();
    view.OnBtnFrontView();
    const QImage shown = widget->grabFramebuffer();
    const CSize client = widget->ClientSize();
    auto renderHeadless = [&](const QString& antialias) {
        const QString png = dir.filePath(QStringLiteral("front_%1.png").arg(antialias));
        QProcess render;
        render.start(QStringLiteral(KORVANE_RENDER_PATH),
                     {model, QStringLiteral("--view"), QStringLiteral("front"), QStringLiteral("--size"),
                      QStringLiteral("%1x%2").arg(client.cx).arg(client.cy), QStringLiteral("--antialias"),
                      antialias, QStringLiteral("-o"), png});
        if (!render.waitForFinished(60000) || render.exitCode() != 0) {
            qWarning("%s", render.readAllStandardError().constData());
            return QImage();
        }
        return QImage(png);
    };
    const QImage smooth = renderHeadless(QStringLiteral("2"));
    const QImage plain = renderHeadless(QStringLiteral("1"));
    QVERIFY(!smooth.isNull() && !plain.isNull());
    QCOMPARE(shown.size(), smooth.size());
    const CImageDifference toSmooth = CompareImages(shown, smooth, 16);
    const CImageDifference toPlain = CompareImages(shown, plain, 16);
    qInfo("%d samples; pixels differing by more than 16: %.3f %% from --antialias 2, %.3f %% from "
          "--antialias 1",
          samples, toSmooth.ShareAbove * 100.0, toPlain.ShareAbove * 100.0);
    // Edges only: most of the picture is the same whichever way it is drawn.
    QVERIFY2(toPlain.ShareAbove < 0.10, qPrintable(QString::number(toPlain.ShareAbove)));
    // The sample positions differ (4 in a rotated grid against 2 x 2), and
    // so do the pixels of lines lying in faces; the rest of the edges agree,
    // and strong differences (a stair step against a smooth edge, a label
    // of another size) are nearly gone.
    QVERIFY2(toSmooth.ShareAbove * 1.25 < toPlain.ShareAbove,
             qPrintable(QStringLiteral("%1 vs %2").arg(toSmooth.ShareAbove).arg(toPlain.ShareAbove)));
    const double strongSmooth = CompareImages(shown, smooth, 96).ShareAbove;
    const double strongPlain = CompareImages(shown, plain, 96).ShareAbove;
    QVERIFY2(strongSmooth * 4.0 < strongPlain,
             qPrintable(QStringLiteral("%1 vs %2").arg(strongSmooth).arg(strongPlain)));

    // Moved into another window, the widget keeps its samples (Qt itself
    // would forget them with the first context).
    QWidget frame;
    frame.resize(480, 360);
    widget->setParent(&frame);
    frame.show();
    widget->show();
    const bool exposed = QTest::qWaitForWindowExposed(&frame, 20000);
    const QImage again = widget->grabFramebuffer();
    const int samplesAgain = widget->View().SurfaceInfo().Samples;
    widget->setParent(nullptr);
    QVERIFY(exposed);
    QCOMPARE(samplesAgain, samples);
    const CImageDifference same = CompareImages(shown, again, 16);
    QVERIFY2(same.ShareAbove < 0.002, qPrintable(QString::number(same.ShareAbove)));
#endif
}

void TestGui::windOnlyWindowMatchesHeadless() {
#ifndef KORVANE_RENDER_PATH
    QSKIP("korvane-render is not part of this build");
#else
    // A model with wind but no horizontal loads, opened in the main frame
    // (after another model, so its view is shown a second time) and drawn by
    // korvane-render in the view it opens with: the same picture, wind and all.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    auto write = [&](const CGLDrawDataEx& m, const QString& name) {
        std::vector<std::uint8_t> bytes;
        QCOMPARE(CFileIOService::WriteBuffer(m, bytes), 1L);
        std::ofstream(dir.filePath(name).toStdString(), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    };
    CGLDrawDataEx model;
    QVERIFY(BuildSample("office", model));
    write(model, QStringLiteral("office.kvgl"));
    model.VecHorLoadData().clear();
    QVERIFY(!model.VecWindPressure().empty());
    const long windCase = static_cast<long>(model.VecWindPressure().front().NumLC());
    write(model, QStringLiteral("wind.kvgl"));

    CMessageCapture capture;
    CMainFrame window;
    // Compared pixel for pixel with a picture drawn without smoothing.
    window.ViewWidget()->SetSamples(0);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window, 20000));
    QVERIFY(window.OpenModel(dir.filePath(QStringLiteral("office.kvgl"))));
    CGrfView& view = window.View();
    QTRY_VERIFY_WITH_TIMEOUT(view.IsContextInitialised() && !view.StartViewPending(), 20000);
    QVERIFY(window.OpenModel(dir.filePath(QStringLiteral("wind.kvgl"))));
    QTRY_VERIFY_WITH_TIMEOUT(!view.StartViewPending(), 20000);
    QVERIFY(capture.Messages().empty());
    QCOMPARE(view.Renderer().HorLoadsAssist().LoadCase(), windCase);
    QVERIFY(view.IsActiv_WindPressure());

    const CSize client = window.ViewWidget()->ClientSize();
    auto renderHeadless = [&](const QString& name, const QStringList& extra) {
        const QString png = dir.filePath(name);
        QProcess render;
        render.start(QStringLiteral(KORVANE_RENDER_PATH),
                     QStringList{dir.filePath(QStringLiteral("wind.kvgl")), QStringLiteral("--size"),
                                 QStringLiteral("%1x%2").arg(client.cx).arg(client.cy),
                                 QStringLiteral("--antialias"), QStringLiteral("1"), QStringLiteral("-o"),
                                 png} +
                         extra);
        if (!render.waitForFinished(60000) || render.exitCode() != 0) {
            qWarning("%s", render.readAllStandardError().constData());
            return QImage();
        }
        return QImage(png);
    };
    const QImage headless = renderHeadless(QStringLiteral("wind.png"), {});
    // Share of the pixels that may differ by more than 16.
    constexpr double kTolerated = 0.002;
    // The same camera without the gradation: the blocks must take up far more
    // of the picture than the tolerance, or a window without them would pass.
    const QImage bare = renderHeadless(QStringLiteral("bare.png"),
                                       {QStringLiteral("--hide"), QStringLiteral("wind-pressure")});
    QVERIFY(!headless.isNull() && !bare.isNull());
    const CImageDifference wind = CompareImages(headless, bare, 16);
    QVERIFY2(wind.ShareAbove > 5 * kTolerated, qPrintable(QString::number(wind.ShareAbove)));
    const QImage shown = window.ViewWidget()->grabFramebuffer();
    QCOMPARE(shown.size(), headless.size());
    QVERIFY(CountPixelsUnlike(shown, qRgb(255, 255, 255)) > shown.width() * shown.height() / 50);
    const CImageDifference d = CompareImages(shown, headless, 16);
    if (d.ShareAbove > kTolerated) {
        shown.save(dir.filePath(QStringLiteral("window.png")));
        dir.setAutoRemove(false);
    }
    QVERIFY2(d.ShareAbove <= kTolerated,
             qPrintable(QStringLiteral("%1 %% of the pixels differ by more than 16, "
                                       "largest difference %2; pictures in %3")
                            .arg(d.ShareAbove * 100.0)
                            .arg(d.MaxChannel)
                            .arg(dir.path())));
#endif
}

int main(int argc, char* argv[]) {
    CQtViewWidget::PrepareSurfaceFormat();
    UsePrivateSettingsFolder();
    QApplication app(argc, argv);
    // The other tests compare numbers in C notation; the German case sets its own locale.
    std::setlocale(LC_NUMERIC, "C");
    TestGui test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_gui.moc"
