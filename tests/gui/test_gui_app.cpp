// GUI tests of the desktop program as a user starts and drives it: a model
// named on the command line (with "/b", alone, after "/CFG DIR"), the open
// dialog, a file dropped on the window, save and read back, save as bitmap,
// a new document and the about box.
#include "app/CommandLine.h"
#include "app/KorvaneApp.h"
#include "app/KorvaneDoc.h"
#include "app/MainFrame.h"
#include "base/MessageBox.h"
#include "modelfile/FileIOService.h"
#include "qt/QtViewWidget.h"
#include "samples/SampleBuildings.h"
#include "tests/gui/GuiFixture.h"
#include "view/ViewSettings.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <clocale>
#include <fstream>
#include <functional>
#include <iterator>

namespace {

// Runs action on the first modal dialog that opens within 20 s.
void WhenModalOpens(std::function<void(QWidget*)> action) {
    // Call this before the step that opens the dialog: trigger() on such an action does not return
    // until the dialog closes, and the timer keeps firing inside the dialog's own event loop. The
    // timer lives on the heap because it has to outlast this function.
    auto* poll = new QTimer;
    poll->setInterval(10);
    QElapsedTimer started;
    started.start();
    // All captures are copies, so the poll does not depend on this function's locals. An action
    // that itself captures by reference relies on its test still being inside the blocking
    // trigger() when it runs.
    QObject::connect(poll, &QTimer::timeout, [poll, action, started] {
        QWidget* w = QApplication::activeModalWidget();
        // A modal widget that exists but is not yet visible is left for a later tick. After 20 s
        // the poll ends either way, and with no modal widget the action is not run at all.
        if (started.hasExpired(20000) || (w != nullptr && w->isVisible())) {
            // Stopped before the action runs, so that an event loop started by the action cannot
            // make the poll fire a second time. Deletion is deferred because this code is running
            // from the timer's own signal.
            poll->stop();
            poll->deleteLater();
            if (w != nullptr) {
                action(w);
            }
        }
    });
    poll->start();
}

// Builds a named sample model and returns it in the model file format, or an empty vector if there
// is no such sample. The project name is used only together with a position: ("office", "A", "B")
// sets both, while ("school") leaves both as the sample has them.
std::vector<std::uint8_t> SampleBytes(const char* name, const char* position = "", const char* project = "") {
    CGLDrawDataEx model;
    if (!BuildSample(name, model)) {
        return {};
    }
    if (*position != '\0') {
        model.SetPosName(position);
        model.SetProName(project);
    }
    std::vector<std::uint8_t> bytes;
    CFileIOService::WriteBuffer(model, bytes);
    return bytes;
}

// Returns the full path inside the temporary directory. encodeName turns the name into the bytes
// the file system expects, which matters for names such as "Büro.kvgl". The stream is a temporary,
// so the file is flushed and closed before the path is handed back.
QString WriteFile(const QTemporaryDir& dir, const QString& name, const std::vector<std::uint8_t>& bytes) {
    const QString path = dir.filePath(name);
    std::ofstream(QFile::encodeName(path).toStdString(), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
}

std::vector<std::uint8_t> ReadFile(const QString& path) {
    std::ifstream in(QFile::encodeName(path).toStdString(), std::ios::binary);
    // The stream buffer iterators take the bytes as they are, without skipping whitespace; the
    // empty braces are the end iterator. A file that cannot be opened yields an empty vector.
    return {std::istreambuf_iterator<char>(in), {}};
}

// The text must match in full, including the "&" of the shortcut letter and any trailing dots.
// Without a match the result is null, so callers check it before triggering.
QAction* FindAction(QWidget& window, const QString& text) {
    for (QAction* a : window.findChildren<QAction*>()) {
        if (a->text() == text) {
            return a;
        }
    }
    return nullptr;
}

// The window past its first frames with the start view chosen.
bool Drawn(CMainFrame& window) {
    // qWaitFor keeps the event loop running while it waits, which lets the widget paint. The
    // result is false if the three conditions do not hold together within 20 s.
    return QTest::qWaitFor(
        [&] {
            return window.View().IsContextInitialised() && !window.View().StartViewPending() &&
                   window.ViewWidget()->PaintCount() > 1;
        },
        20000);
}

// Fills the file dialog's name and accepts it, as a user would type it.
void ChooseInDialog(QWidget* w, const QString& path, const QString& filter = {}) {
    auto* dialog = qobject_cast<QFileDialog*>(w);
    // Some other dialog is closed instead, so the trigger() waiting on it returns and the test can
    // fail on its later checks rather than hang.
    if (dialog == nullptr) {
        w->close();
        return;
    }
    if (!filter.isEmpty()) {
        dialog->selectNameFilter(filter);
        // Selecting a filter from code is not reported as a user's choice, so the signal is
        // emitted by hand for whatever listens to it.
        emit dialog->filterSelected(filter);
    }
    dialog->selectFile(path);
    // accept() is protected in QFileDialog but public in QDialog. The call is virtual, so the file
    // dialog's own handling of the chosen name still runs.
    static_cast<QDialog*>(dialog)->accept();
}

} // namespace

// Qt Test runs the private slots as separate tests, in the order declared. A failed QVERIFY or
// QCOMPARE returns from its slot at once, so the checks on pointers and sizes protect the lines
// after them.
class TestGuiApp : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this after each test and each data row. It drops the settings directory, so
    // the red background of the "/CFG DIR" row does not carry over into later tests.
    void cleanup() { SetViewSettingsDirectory({}); }

    // The rows hold placeholders because the temporary directory is created only when the test
    // itself runs; the test then puts in the real paths.
    void startWithModelOnCommandLine_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<bool>("withSettings");
        QTest::newRow("/b") << QStringList{QStringLiteral("/b"), QStringLiteral("@MODEL@")} << false;
        QTest::newRow("alone") << QStringList{QStringLiteral("@MODEL@")} << false;
        QTest::newRow("/CFG DIR") << QStringList{QStringLiteral("/CFG"), QStringLiteral("@CFG@"),
                                                 QStringLiteral("@MODEL@")}
                                  << true;
    }
    void startWithModelOnCommandLine() {
        QFETCH(QStringList, args);
        QFETCH(bool, withSettings);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString model = WriteFile(dir, QStringLiteral("Büro.kvgl"), SampleBytes("office", "A", "B"));
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("cfg")));
        const QString cfg = dir.filePath(QStringLiteral("cfg"));
        // A red background from the settings folder: the picture shows it.
        std::ofstream((cfg + QStringLiteral("/DIDidiVO.ini")).toStdString())
            << "[DIDidiVO]\nBackground=255\n";
        std::vector<std::string> argv{"korvane"};
        // Each argument is a copy, since replace() changes the string in place.
        for (QString a : args) {
            a.replace(QStringLiteral("@MODEL@"), model).replace(QStringLiteral("@CFG@"), cfg);
            argv.push_back(QFile::encodeName(a).toStdString());
        }
        // Declared before the application, so it is in place while the application is constructed
        // and initialised, and is destroyed after it.
        CMessageCapture capture;
        CKorvaneApp app(ParseCommandLine(argv));
        QVERIFY(app.InitInstance());
        CMainFrame* window = app.MainWindow();
        QVERIFY(window != nullptr);
        QVERIFY(QTest::qWaitForWindowExposed(window, 20000));
        QVERIFY(Drawn(*window));
        // The message argument may be evaluated even when the check passes, so it must not index
        // an empty list.
        QVERIFY2(capture.Messages().empty(),
                 capture.Messages().empty() ? "" : capture.Messages()[0].Utf8().c_str());
        QVERIFY(app.Document()->Model().IsValid());
        QCOMPARE(window->windowTitle(),
                 QString::fromUtf8("Position: A ( Projekt: B ) – Büro.kvgl – Korvane"));
        const QImage shown = window->ViewWidget()->grabFramebuffer();
        // A COLORREF keeps red in its lowest byte, so 255 is pure red and is compared with
        // qRgb(255, 0, 0). More than a fiftieth of the picture must differ from the background: at
        // 800 x 600 that is over 9600 pixels.
        QVERIFY(CountPixelsUnlike(shown, window->View().BackgroundColor() == 255
                                             ? qRgb(255, 0, 0)
                                             : qRgb(255, 255, 255)) > shown.width() * shown.height() / 50);
        const QRgb corner = shown.pixel(2, 2);
        // Pure red has no green, so the green part of a corner pixel tells the two cases apart
        // without fixing the exact default shade.
        if (withSettings) {
            QCOMPARE(window->View().BackgroundColor(), COLORREF{255});
            QCOMPARE(qRed(corner), 255);
            QCOMPARE(qGreen(corner), 0);
        } else {
            QVERIFY(qGreen(corner) > 0);
        }
    }

    void openThroughDialogAndRecentList() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString first = WriteFile(dir, QStringLiteral("schule.kvgl"), SampleBytes("school"));
        const QString second = WriteFile(dir, QStringLiteral("wohnhaus.kvgl"), SampleBytes("residential"));
        CMessageCapture capture;
        CMainFrame window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window, 20000));
        QAction* open = FindAction(window, QString::fromUtf8("Öff&nen..."));
        QVERIFY(open != nullptr);
        for (const QString& path : {first, second}) {
            WhenModalOpens([path](QWidget* w) { ChooseInDialog(w, path); });
            open->trigger();
            QVERIFY(window.Doc().PathName() == QFile::encodeName(path).toStdString());
        }
        QVERIFY(capture.Messages().empty());
        QVERIFY(window.windowTitle().contains(QStringLiteral("wohnhaus.kvgl")));
        // Newest first.
        QCOMPARE(window.RecentFiles().Files().mid(0, 2), (QStringList{second, first}));
        auto* recent = window.findChild<QMenu*>(QStringLiteral("recentFiles"));
        QVERIFY(recent != nullptr);
        emit recent->aboutToShow();
        // The list is kept in the settings and may hold older entries too, so only a minimum is
        // checked. Index 1 is now the first file, as the second was opened last.
        QVERIFY(recent->actions().size() >= 2);
        recent->actions()[1]->trigger();
        QCOMPARE(window.Doc().PathName(), QFile::encodeName(first).toStdString());
        QCOMPARE(window.RecentFiles().Files().constFirst(), first);
        // A file that is gone is said so and leaves the list.
        QFile::remove(second);
        // Reopening the first file moved it to the front, so after this refresh index 1 is the
        // deleted one.
        emit recent->aboutToShow();
        recent->actions()[1]->trigger();
        QCOMPARE(capture.Messages().size(), std::size_t(1));
        QVERIFY(!window.RecentFiles().Files().contains(second));
    }

    void dropFileOnWindow() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString model = WriteFile(dir, QStringLiteral("schule.kvgl"), SampleBytes("school"));
        // The same bytes as the model, so the two drops differ only in the file name.
        const QString other = WriteFile(dir, QStringLiteral("schule.dat"), SampleBytes("school"));
        CMessageCapture capture;
        CMainFrame window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window, 20000));
        // Sends the enter event and, if the window accepts it, the drop. True means that the enter
        // was accepted, not that a file was opened. The mime data is a local that stays alive
        // through both synchronous sends.
        auto drop = [&](const QString& path) {
            QMimeData data;
            data.setUrls({QUrl::fromLocalFile(path)});
            const QPoint at = window.rect().center();
            QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(&window, &enter);
            if (!enter.isAccepted()) {
                return false;
            }
            QDropEvent dropped(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(&window, &dropped);
            return true;
        };
        // Without ".kvgl" in its name a dropped file opens nothing.
        QVERIFY(drop(other));
        // The enter was accepted for this file as well, so the name is judged at the drop and
        // shows only in the model staying invalid.
        QVERIFY(!window.Model().IsValid());
        QVERIFY(drop(model));
        QVERIFY(window.Model().IsValid());
        QVERIFY(Drawn(window));
        QVERIFY(CountPixelsUnlike(window.ViewWidget()->grabFramebuffer(), qRgb(255, 255, 255)) > 1000);
        QVERIFY(capture.Messages().empty());
    }

    void saveAndReadBack() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString model =
            WriteFile(dir, QStringLiteral("schule.kvgl"), SampleBytes("school", "P1", "Schule"));
        CMessageCapture capture;
        CMainFrame window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window, 20000));
        QAction* save = FindAction(window, QStringLiteral("&Speichern"));
        QVERIFY(save != nullptr);
        // Nothing loaded yet.
        save->trigger();
        QCOMPARE(capture.Messages().size(), std::size_t(1));
        QCOMPARE(QString::fromStdString(capture.Messages()[0].Utf8()),
                 QStringLiteral("keine Daten vorhanden."));
        // Cleared so that the later check for no messages covers just the opening and saving that
        // follow.
        capture.Clear();

        QVERIFY(window.OpenModel(model));
        const QString copy = dir.filePath(QStringLiteral("kopie.kvgl"));
        QString offered;
        WhenModalOpens([&](QWidget* w) {
            if (auto* dialog = qobject_cast<QFileDialog*>(w)) {
                // The proposed name has to be read before ChooseInDialog replaces it with the path
                // of the copy.
                if (auto* name = dialog->findChild<QLineEdit*>()) {
                    offered = name->text();
                }
            }
            ChooseInDialog(w, copy);
        });
        save->trigger();
        // The proposal is made from the model's position "P1" and project "Schule".
        QCOMPARE(offered, QStringLiteral("QVxOGL_P1(Schule).kvgl"));
        QVERIFY(capture.Messages().empty());
        QCOMPARE(ReadFile(copy), ReadFile(model));
        // And the copy opens as the original did.
        QVERIFY(window.OpenModel(copy));
        QCOMPARE(window.Doc().Title(), std::string("Position: P1 ( Projekt: Schule )"));
    }

    void saveAsBitmap() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString model = WriteFile(dir, QStringLiteral("schule.kvgl"), SampleBytes("school"));
        CMessageCapture capture;
        CMainFrame window;
        window.resize(800, 600);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window, 20000));
        QVERIFY(window.OpenModel(model));
        QVERIFY(Drawn(window));
        QAction* saveAs = FindAction(window, QStringLiteral("Speichern &unter..."));
        QVERIFY(saveAs != nullptr);
        const QString picture = dir.filePath(QStringLiteral("bild"));
        QStringList filters;
        WhenModalOpens([&](QWidget* w) {
            if (auto* dialog = qobject_cast<QFileDialog*>(w)) {
                filters = dialog->nameFilters();
            }
            // Without an extension: the bitmap filter gives it.
            ChooseInDialog(w, picture, QStringLiteral("Bitmap Files (*.bmp)"));
        });
        saveAs->trigger();
        QCOMPARE(filters, (QStringList{QStringLiteral("Korvane GL Files (*.kvgl)"),
                                       QStringLiteral("Bitmap Files (*.bmp)")}));
        QVERIFY2(capture.Messages().empty(),
                 capture.Messages().empty() ? "" : capture.Messages()[0].Utf8().c_str());
        const std::vector<std::uint8_t> bytes = ReadFile(picture + QStringLiteral(".bmp"));
        // More than the 14 + 40 bytes of the usual BMP headers, so there is pixel data too. The
        // check also comes before the indexing below, as a missing file reads as empty.
        QVERIFY(bytes.size() > 54);
        QCOMPARE(bytes[0], std::uint8_t('B'));
        QCOMPARE(bytes[1], std::uint8_t('M'));
        const QImage image(picture + QStringLiteral(".bmp"));
        QVERIFY(!image.isNull());
        QVERIFY(CountPixelsUnlike(image, qRgb(255, 255, 255)) > image.width() * image.height() / 50);
        // No model file of that name.
        QVERIFY(!QFile::exists(picture + QStringLiteral(".kvgl")));
    }

    void newDocumentAndAboutBox() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString model = WriteFile(dir, QStringLiteral("schule.kvgl"), SampleBytes("school"));
        CMessageCapture capture;
        CMainFrame window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window, 20000));
        QVERIFY(window.Doc().OnNewDocument()); // the first: the command line named nothing
        QVERIFY(window.OpenModel(model));
        QVERIFY(Drawn(window));
        QAction* fresh = FindAction(window, QStringLiteral("&Neu"));
        QVERIFY(fresh != nullptr);
        fresh->trigger();
        QVERIFY(!window.Model().IsValid());
        QCOMPARE(window.windowTitle(), QStringLiteral("Neue Position – Korvane"));
        // The view shows the empty background.
        QTRY_VERIFY_WITH_TIMEOUT(
            CountPixelsUnlike(window.ViewWidget()->grabFramebuffer(), qRgb(255, 255, 255)) == 0, 20000);

        QAction* about = FindAction(window, QString::fromUtf8("&Info über Korvane..."));
        QVERIFY(about != nullptr);
        QString text;
        WhenModalOpens([&](QWidget* w) {
            if (auto* box = qobject_cast<QMessageBox*>(w)) {
                text = box->text() + QLatin1Char('|') + box->informativeText();
            }
            // Closed whatever its type, so that about->trigger() returns. If it was not a message
            // box, text stays empty and the next check fails.
            w->close();
        });
        about->trigger();
        QVERIFY2(text.startsWith(QStringLiteral("Korvane 0.")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Tragwerksmodellen")));
    }
};

int main(int argc, char* argv[]) {
    // The surface format has to be set before the application object exists, so that the OpenGL
    // contexts created later use it.
    CQtViewWidget::PrepareSurfaceFormat();
    QApplication app(argc, argv);
    // Placed after the QApplication constructor, which on Unix takes the locale from the
    // environment. With "C", numbers are read and written with a decimal point even on a German
    // system.
    std::setlocale(LC_NUMERIC, "C");
    // The program's names, so the recent-file list is kept in its settings
    // (under XDG_CONFIG_HOME, which the test sets to the build tree).
    CKorvaneApp::SetApplicationNames();
    TestGuiApp test;
    // The result is the number of failed tests, so zero means success to the caller.
    return QTest::qExec(&test, argc, argv);
}

#include "test_gui_app.moc"
