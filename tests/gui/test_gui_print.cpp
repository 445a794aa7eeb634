// GUI tests of printing and export in the main frame: a page printed
// into a PDF read back with pdftoppm and pdftotext, the bitmap drawn in the
// Qt off-screen surface, and the print preview shown in place of the view.
#include "app/MainFrame.h"
#include "base/MessageBox.h"
#include "modelfile/FileIOService.h"
#include "qt/QtOutput.h"
#include "qt/QtPrint.h"
#include "qt/QtText.h"
#include "qt/QtViewWidget.h"
#include "tests/gui/GuiFixture.h"
#include "view/PrintLayout.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <clocale>
#include <fstream>

namespace {

// Writes the named sample as a .kvgl file into dir and returns its path. An empty string means
// that the sample was not built or not serialised, so callers check isEmpty() before they open a
// window.
QString WriteSample(const QTemporaryDir& dir, const char* name) {
    CGLDrawDataEx sample;
    {
        // The scene lives only in this inner block. The model is assigned to sample, so the scene
        // is gone before the file is written and before the caller creates its main frame.
        CSampleScene scene(name);
        if (!scene.Built) {
            return {};
        }
        sample = scene.Model;
    }
    std::vector<std::uint8_t> bytes;
    if (CFileIOService::WriteBuffer(sample, bytes) != 1) {
        return {};
    }
    const QString path = dir.filePath(QString::fromLatin1(name) + QStringLiteral(".kvgl"));
    // The stream is a temporary: it is flushed and closed at the end of this statement, so the
    // file is complete when the path is returned.
    std::ofstream(path.toStdString(), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
}

// The window with the model, shown and past its first frames.
bool ShowWindow(CMainFrame& window, const QString& model) {
    window.resize(800, 600);
    window.show();
    // The model is opened only once the window is exposed; the short circuit keeps that order and
    // gives up if either step fails.
    if (!QTest::qWaitForWindowExposed(&window, 20000) || !window.OpenModel(model)) {
        return false;
    }
    // At least two paints must have happened and the context must be initialised. qWaitFor keeps
    // the event loop running meanwhile, without which no paint would arrive.
    return QTest::qWaitFor(
        [&] { return window.View().IsContextInitialised() && window.ViewWidget()->PaintCount() > 1; }, 20000);
}

// "command" is built into the shell, so it cannot be started as a program and goes through sh. The
// name is pasted into the command line as it is: pass a plain program name only.
bool Have(const QString& tool) {
    QProcess p;
    p.start(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("command -v ") + tool});
    return p.waitForFinished(10000) && p.exitCode() == 0;
}

// Returns standard output only. Exit code and timeout are not reported, so the caller judges a run
// by the text or the file it leaves.
QString Run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Share of pixels of the rectangle that are not near white.
double InkShare(const QImage& image, const QRect& r) {
    int ink = 0;
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            const QRgb c = image.pixel(x, y);
            // One channel below 200 is enough: pure yellow (255, 255, 0) counts as ink, light grey
            // (210, 210, 210) does not. The loops include right() and bottom(), which QRect
            // defines as the last column and row inside, so the rectangle must lie within the
            // image.
            ink += (qRed(c) < 200 || qGreen(c) < 200 || qBlue(c) < 200) ? 1 : 0;
            ++n;
        }
    }
    // An empty rectangle gives 0.0 instead of a division by zero.
    return n > 0 ? static_cast<double>(ink) / n : 0.0;
}

} // namespace

// Each slot makes its own folder, model file and window, so a slot can be run alone. The slots
// share the one QApplication and the settings folder that main sets up.
class TestGuiPrint : public QObject {
    Q_OBJECT
private slots:
    void pdfPrintShowsHeaderAndBuilding() {
        // Missing tools make the test fail, not skip.
        QVERIFY2(Have(QStringLiteral("pdftoppm")) && Have(QStringLiteral("pdftotext")),
                 "poppler-utils missing (scripts/setup installs it)");
        QTemporaryDir dir;
        const QString model = WriteSample(dir, "school");
        QVERIFY(!model.isEmpty());
        CMainFrame window;
        QVERIFY(ShowWindow(window, model));
        const QString pdf = dir.filePath(QStringLiteral("seite.pdf"));
        std::string error;
        QVERIFY2(PrintViewToPdf(window.View(), pdf, &error), error.c_str());
        // No file of the same name with a leading dot may stay beside the finished PDF.
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral(".seite.pdf"))));

        // The "-" sends the text to standard output, where Run picks it up.
        const QString words = Run(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        QVERIFY2(words.startsWith(QStringLiteral("Omrix: ") + model), qPrintable(words));
        QVERIFY(words.contains(QStringLiteral("1")));

        const QString png = dir.filePath(QStringLiteral("seite"));
        // With -singlefile the tool writes one page to the given name plus ".png" and adds no page
        // number; the QImage below relies on that name. At 50 dpi an A4 page is about 413 x 585
        // pixels, which makes h / 30 a strip of 19 rows.
        Run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("50"), QStringLiteral("-png"),
                                         QStringLiteral("-singlefile"), pdf, png});
        const QImage page(png + QStringLiteral(".png"));
        QVERIFY(!page.isNull());
        const int w = page.width();
        const int h = page.height();
        // The header line and its rule in the top strip, then the building.
        QVERIFY(InkShare(page, QRect(0, 0, w / 2, h / 30)) > 0.01);
        // Starts at h / 20 and is h / 2 high: for h = 585 these are rows 29 to 320, clear of the
        // header strip.
        QVERIFY(InkShare(page, QRect(0, h / 20, w, h / 2)) > 0.15);
        // Below the picture (an 800 x 600 window on a portrait page) the page stays blank.
        QVERIFY(InkShare(page, QRect(0, h * 7 / 8, w, h / 8 - 1)) < 0.001);
        page.save(dir.filePath(QStringLiteral("check.png")));

        // The window draws on as before.
        const int paints = window.ViewWidget()->PaintCount();
        window.ViewWidget()->update();
        QVERIFY(QTest::qWaitFor([&] { return window.ViewWidget()->PaintCount() > paints; }, 20000));
        QVERIFY(window.View().HasGLContext());
    }

    void bitmapFromTheOffscreenSurface() {
        QTemporaryDir dir;
        const QString model = WriteSample(dir, "office");
        QVERIFY(!model.isEmpty());
        CMainFrame window;
        QVERIFY(ShowWindow(window, model));
        CGrfView& view = window.View();
        const std::string bmp = QFile::encodeName(dir.filePath(QStringLiteral("bild.bmp"))).toStdString();
        QVERIFY(view.OnWriteBmp(bmp));
        const QImage image(QString::fromStdString(bmp));
        QVERIFY(!image.isNull());
        // The expected size is worked out from the view's size and the widget's dpi, so the test
        // does not depend on the screen it runs on.
        const CPixelSize size =
            BitmapExportSize(view.ClientWidth(), view.ClientHeight(), window.ViewWidget()->logicalDpiX());
        QCOMPARE(image.width(), size.Width);
        QCOMPARE(image.height(), size.Height);
        // InkShare reads pixel by pixel, so the picture is first reduced to an eighth each way, a
        // 64th of the pixels.
        QVERIFY(InkShare(image.scaled(image.width() / 8, image.height() / 8),
                         QRect(0, 0, image.width() / 8, image.height() / 8)) > 0.1);
        // The widget's own picture and the export agree (same camera, same scene).
        const QImage screen =
            window.ViewWidget()->grabFramebuffer().scaled(image.width() / 8, image.height() / 8);
        // Both pictures are brought to the same size and to RGB32 before they are compared. A
        // share below 0.1 leaves room for differences from scaling.
        const CImageDifference d =
            CompareImages(screen.convertToFormat(QImage::Format_RGB32),
                          image.scaled(screen.size()).convertToFormat(QImage::Format_RGB32), 48);
        QVERIFY2(d.ShareAbove < 0.1, qPrintable(QString::number(d.ShareAbove)));
    }

    void previewInsideTheWindow() {
        QTemporaryDir dir;
        const QString model = WriteSample(dir, "residential");
        QVERIFY(!model.isEmpty());
        CMainFrame window;
        QVERIFY(ShowWindow(window, model));
        // PreviewShown and ClosePreview are called on the Qt class, so the view's output services
        // must be of that type.
        auto* output = dynamic_cast<CQtOutputServices*>(window.View().OutputServices());
        QVERIFY(output != nullptr);
        window.View().OnFilePrintPreview();
        QVERIFY(output->PreviewShown());
        QCOMPARE(window.centralWidget()->objectName(), QStringLiteral("printPreview"));
        QVERIFY(window.centralWidget()->findChild<QToolBar*>() != nullptr);
        // Lets the event loop run, so that the preview is closed after it had time to be laid out
        // and painted.
        QTest::qWait(200);
        output->ClosePreview();
        QVERIFY(!output->PreviewShown());
        // The same widget object must come back as central widget, not a new one; the paint and
        // context checks below then show that it still draws.
        QCOMPARE(window.centralWidget(), static_cast<QWidget*>(window.ViewWidget()));
        QCOMPARE(window.statusBar()->currentMessage(), QStringLiteral("Bereit"));
        const int paints = window.ViewWidget()->PaintCount();
        window.ViewWidget()->update();
        QVERIFY(QTest::qWaitFor([&] { return window.ViewWidget()->PaintCount() > paints; }, 20000));
        QVERIFY(window.View().HasGLContext());
    }

    // Resizing the window while the preview shows: at some sizes the page,
    // fitted to the width, needed a scroll bar that then made it no longer
    // fit, and the preview laid itself out again and again. Every size must
    // leave the event loop free again at once.
    void previewSurvivesResizing() {
        QTemporaryDir dir;
        const QString model = WriteSample(dir, "office");
        QVERIFY(!model.isEmpty());
        CMainFrame window;
        QVERIFY(ShowWindow(window, model));
        auto* output = dynamic_cast<CQtOutputServices*>(window.View().OutputServices());
        QVERIFY(output != nullptr);
        window.View().OnFilePrintPreview();
        QVERIFY(output->PreviewShown());
        // 61 widths by 11 heights, 671 sizes in all, each with its own time limit.
        for (int w = 380; w <= 440; ++w) {
            for (int h = 640; h <= 690; h += 5) {
                window.resize(w, h);
                bool cameRound = false;
                // A zero timer fires when the event loop gets round to it. If laying out never
                // ends, the flag stays false and the loop below gives up after 5 seconds, naming
                // the size.
                QTimer::singleShot(0, [&] { cameRound = true; });
                QElapsedTimer clock;
                clock.start();
                while (!cameRound && clock.elapsed() < 5000)
                    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
                QVERIFY2(cameRound, qPrintable(QStringLiteral("stuck at %1 x %2").arg(w).arg(h)));
            }
        }
        output->ClosePreview();
    }
};

// The surface format and the settings folder are set before the QApplication exists. The numeric
// locale comes after it, because on Unix QApplication takes over the locale of the environment,
// which could bring a decimal comma. The exit code comes from qExec and is 0 when every test
// passed.
int main(int argc, char* argv[]) {
    CQtViewWidget::PrepareSurfaceFormat();
    UsePrivateSettingsFolder();
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    TestGuiPrint test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_gui_print.moc"
