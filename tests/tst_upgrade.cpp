// Bringing data files of older versions to the current one.

#include "TestSupport.h"
#include "app/uGlobal.h"
#include "data/UpgradeDatabase.h"
#include "data/dmData.h"

#include <QSqlQuery>
#include <QTest>

namespace {

const QString OldPeopleHint = QStringLiteral("Old hint");

// Makes an open template look like a file of an older version.
void MakeVersion(TfrmData& data, int version, bool withRow393) {
    QVERIFY(data.RunSQL(QStringLiteral("UPDATE tblSystem SET System_Data = %1").arg(version)));
    QVERIFY(data.RunSQL(
        QStringLiteral("UPDATE tblLanguage SET Language_Long_Text_1 = :text WHERE Language_Seq = 373"),
        {{QStringLiteral(":text"), OldPeopleHint}}));
    if (!withRow393) {
        QVERIFY(data.RunSQL(QStringLiteral("DELETE FROM tblLanguage WHERE Language_Seq = 393")));
    }
}

QString LongText1(TfrmData& data, int seq) {
    QSqlQuery query(data.Database());
    query.exec(
        QStringLiteral("SELECT Language_Long_Text_1 FROM tblLanguage WHERE Language_Seq = %1").arg(seq));
    return query.next() ? query.value(0).toString() : QString();
}

} // namespace

class TestUpgrade : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        m_folder = std::make_unique<TTestFolder>();
        m_data = std::make_unique<TfrmData>();
        m_path = m_folder->CopyTemplate(QStringLiteral("old.dat"));
        QVERIFY(OpenDataFile(*m_data, m_path));
    }
    void cleanup() {
        m_data.reset();
        m_folder.reset();
    }

    void oldVersionsReachVersion3Once_data() {
        QTest::addColumn<int>("version");
        QTest::addColumn<bool>("withRow393");
        QTest::newRow("version 0") << 0 << false;
        QTest::newRow("version 1") << 1 << false;
        QTest::newRow("version 1 that already has row 393") << 1 << true;
    }
    void oldVersionsReachVersion3Once() {
        QFETCH(int, version);
        QFETCH(bool, withRow393);
        MakeVersion(*m_data, version, withRow393);
        Global().UseKcal = false;

        QVERIFY(UpgradeDatabase(*m_data));
        QCOMPARE(m_data->DataVersion(), 3);
        QCOMPARE(
            m_data->GetSQLValue(QStringLiteral("SELECT COUNT(*) FROM tblLanguage WHERE Language_Seq = 393")),
            1);
        QVERIFY(LongText1(*m_data, 373).startsWith(QStringLiteral("Enter details for each person")));
        QVERIFY(LongText1(*m_data, 373).endsWith(QStringLiteral("contact your Doctor.")));
        QCOMPARE(
            m_data->GetSQLValue(QStringLiteral("SELECT COUNT(*) FROM tblLanguage WHERE Language_Seq = 393 "
                                               "AND Language_Section = 'DIETICIAN'")),
            1);
        // The settings and the texts were read again.
        QVERIFY(Global().UseKcal);
        QVERIFY(!LanguageText(393).isEmpty());
        QVERIFY(LanguageText(373).startsWith(QStringLiteral("Enter details for each person")));

        // A second opening changes nothing.
        m_data->CloseDatabase();
        const QByteArray upgraded = FileHash(m_path);
        QVERIFY(OpenDataFile(*m_data, m_path));
        QVERIFY(UpgradeDatabase(*m_data));
        m_data->CloseDatabase();
        QCOMPARE(FileHash(m_path), upgraded);
    }

    void version2OnlyChangesTheVersion() {
        MakeVersion(*m_data, 2, true);
        QVERIFY(UpgradeDatabase(*m_data));
        QCOMPARE(m_data->DataVersion(), 3);
        QCOMPARE(LongText1(*m_data, 373), OldPeopleHint);
    }

    void currentAndNewerFilesAreNotTouched_data() {
        QTest::addColumn<int>("version");
        QTest::newRow("version 3") << 3;
        QTest::newRow("version 4") << 4;
    }
    void currentAndNewerFilesAreNotTouched() {
        QFETCH(int, version);
        MakeVersion(*m_data, version, false);
        m_data->CloseDatabase();
        const QByteArray before = FileHash(m_path);
        QVERIFY(OpenDataFile(*m_data, m_path));
        QVERIFY(UpgradeDatabase(*m_data));
        QCOMPARE(m_data->DataVersion(), version);
        m_data->CloseDatabase();
        QCOMPARE(FileHash(m_path), before);
    }

private:
    std::unique_ptr<TTestFolder> m_folder;
    std::unique_ptr<TfrmData> m_data;
    QString m_path;
};

QTEST_GUILESS_MAIN(TestUpgrade)
#include "tst_upgrade.moc"
