// Picture files of products and recipes: a file larger than the limit is refused with a message, by its
// size, before it is read.

#include "GuiTestSupport.h"
#include "THousehold.h"
#include "base/LanguageTexts.h"
#include "base/TPresetAnswers.h"
#include "model/PictureFile.h"
#include "model/TProductTable.h"
#include "ui/catalogue/uProduct.h"
#include "ui/common/UiServices.h"

#include <QAbstractButton>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QTest>

namespace {

// A file of the given size (sparse, so quick to make), starting with the given bytes.
QString FileOfSize(const TTestFolder& folder, const QString& name, const QByteArray& start, qint64 size) {
    const QString path = folder.WriteFile(name, start);
    if (!QFile::resize(path, size)) {
        qFatal("cannot size %s", qPrintable(path));
    }
    return path;
}

// A picture that any reader shows: a PNG (readers stop at its end, whatever follows).
QByteArray PngBytes() {
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

class TestPictures : public QObject {
    Q_OBJECT

    // The run's context, which the window library's services go into; each case's database makes its own.
    TAppContext m_context;

private Q_SLOTS:
    void initTestCase() { InstallUiServices(); }

    void init() { m_db = std::make_unique<THousehold>(QStringLiteral("pictures.dat")); }
    void cleanup() { m_db.reset(); }

    void readingRefusesFilesAboveTheLimit_data() {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<bool>("taken");
        QTest::newRow("small") << qint64(1000) << true;
        QTest::newRow("exactly the limit") << MaxPictureFileBytes << true;
        QTest::newRow("one byte more") << MaxPictureFileBytes + 1 << false;
        QTest::newRow("four gigabytes") << (qint64(4) << 30) << false;
    }
    void readingRefusesFilesAboveTheLimit() {
        QFETCH(qint64, size);
        QFETCH(bool, taken);
        const QString path = FileOfSize(m_db->Folder(), QStringLiteral("photo.png"), PngBytes(), size);
        QByteArray bytes("before");
        QString error;
        QCOMPARE(ReadPictureFile(path, &bytes, &error), taken);
        QCOMPARE(CheckPictureFileSize(path, nullptr), taken);
        if (taken) {
            QCOMPARE(bytes.size(), size);
        } else {
            QCOMPARE(bytes, QByteArray("before"));
            QCOMPARE(error, LanguageText(441).arg(QStringLiteral("photo.png")).arg(16));
            QVERIFY(error.contains(QStringLiteral("16 MB")));
        }
    }

    // In the product editor: a picture above the limit is refused with the message, and the picture and
    // the product stay as they were; a small one is taken.
    void theEditorRefusesALargePicture_data() {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<bool>("taken");
        QTest::newRow("small") << qint64(PngBytes().size()) << true;
        QTest::newRow("above the limit") << MaxPictureFileBytes + 1 << false;
    }
    void theEditorRefusesALargePicture() {
        QFETCH(qint64, size);
        QFETCH(bool, taken);
        const QString path = FileOfSize(m_db->Folder(), QStringLiteral("pear.png"), PngBytes(), size);
        TfrmProduct window;
        window.Prepare(0, -1);
        TPresetAnswers answers;
        answers.AddFileName(path);
        if (!taken) {
            answers.AddAnswer(mrOk);
        }
        Click(&window, "cmdGetPicture");

        const auto* frame = window.findChild<QLabel*>(QStringLiteral("imgProduct_Picture"));
        QCOMPARE(frame->pixmap().isNull(), !taken);
        QCOMPARE(window.Product().ImageFile, taken ? path : QString());
        QCOMPARE(answers.Messages().size(), taken ? 0 : 1);
        if (!taken) {
            QCOMPARE(answers.Messages().first().Text,
                     LanguageText(441).arg(QStringLiteral("pear.png")).arg(16));
        }
    }

    // When the stored picture cannot be made ready to show (here: the scratch folder is not a folder), the
    // editor does not open, so that saving it cannot drop the picture.
    void anUnreadyPictureKeepsTheEditorClosed() {
        const int seq = m_db->AddProduct(QStringLiteral("Pear"), 57, 0.4, 0.1, 15.2);
        QVERIFY(m_db->Data().RunSQL(
            QStringLiteral("UPDATE tblProduct SET Product_Image = :image, Product_Graphic_Ext = '.png'"),
            {{QStringLiteral(":image"), PngBytes()}}));
        const QString scratch = QFileInfo(ScratchPictureFile(QStringLiteral(".png"))).absolutePath();
        QVERIFY(QDir(scratch).removeRecursively());
        QVERIFY(QFile(scratch).open(QIODevice::WriteOnly)); // a file where the folder was
        TPresetAnswers answers;
        answers.AddAnswer(mrOk);
        TfrmProduct window;
        const bool prepared = window.Prepare(seq, -1);
        QVERIFY(QFile::remove(scratch));
        QVERIFY(QDir().mkpath(scratch));
        QVERIFY(!prepared);
        QCOMPARE(answers.Messages().size(), 1);
        QCOMPARE(answers.Messages().first().Text, LanguageText(461).arg(QStringLiteral("Pear")));
        QCOMPARE(m_db->Value(QStringLiteral("SELECT LENGTH(Product_Image) FROM tblProduct")).toInt(),
                 PngBytes().size());
    }

private:
    std::unique_ptr<THousehold> m_db;
};

QTEST_MAIN(TestPictures)
#include "tst_pictures.moc"
