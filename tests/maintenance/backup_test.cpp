#include "base/ini_file.h"
#include "base/prompter.h"
#include "base/settings.h"
#include "db/data_module.h"
#include "db/driver.h"
#include "db/tables.h"
#include "maintenance/demo_data.h"
#include "maintenance/maintenance_controller.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSqlQuery>

#include <sqlite3.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

namespace {

int count(TDM& dm, const char* table)
{
    return scalar(ConnectionOf(dm), QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(table)))
        .toInt();
}

// Another program in the middle of a write to the book, its cache spilled into the file: it holds the
// book's exclusive lock until it ends. nullptr when it could not begin.
sqlite3* spilledWriter(const QString& file, const char* text)
{
    sqlite3* writer = nullptr;
    if (sqlite3_open(QFile::encodeName(file).constData(), &writer) != SQLITE_OK)
        return nullptr;
    registerFunctions(writer);
    const QByteArray sql =
        QByteArray("PRAGMA cache_size=5; BEGIN; UPDATE FACTURES SET NAME_POS1='") + text + "'";
    if (sqlite3_exec(writer, sql.constData(), nullptr, nullptr, nullptr) != SQLITE_OK) {
        sqlite3_close(writer);
        return nullptr;
    }
    return writer;
}

int clientsIn(const QString& file)
{
    int clients = 0;
    {
        const QSqlDatabase db = openSqliteFile(file, QStringLiteral("clients-in"), false);
        clients = scalar(db, QStringLiteral("SELECT count(*) FROM CLIENTS")).toInt();
    }
    closeConnection(QStringLiteral("clients-in"));
    return clients;
}

// The newest copy of the book in a backup folder, which the engine must find whole; its number of clients.
int checkedClients(const QString& backupFolder)
{
    const QString copy = NewestCopy(backupFolder, QStringLiteral("docmar.db"));
    EXPECT_TRUE(QFileInfo(copy).fileName().startsWith(QStringLiteral("docmar-"))) << copy.toStdString();
    EXPECT_EQ(TDM::bookFileProblem(copy), QString());
    return clientsIn(copy);
}

// A small demo book in the home's folder, let go by the program; its number of clients.
int demoBookLetGo(TestHome& home)
{
    auto dm = home.createAndConnect();
    FillDemoData(*dm, {5, 10, 1});
    return count(*dm, "CLIENTS");
}

// Statements run on a file by the engine alone (DocMar's collation and functions on); whether they ran.
// The data folder's files but the writers' queue, which stays beside the book for good.
QStringList bookFiles(const QString& folder)
{
    QStringList files = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    files.removeOne(QStringLiteral("docmar.db-turn"));
    return files;
}

bool runOnFile(const QString& file, const char* sql, bool keepWal = false)
{
    sqlite3* db = nullptr;
    const bool opened = sqlite3_open(QFile::encodeName(file).constData(), &db) == SQLITE_OK;
    registerFunctions(db);
    if (keepWal)
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    const bool ran = opened && sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ran;
}

} // namespace

TEST(Backup, CopiesEveryPlainFileOverItsOlderCopyAndKeepsRemovedOnes)
{
    TestHome home;
    auto dm = home.createAndConnect();
    FillDemoData(*dm, {10, 50, 3});
    const QString data = home.dataFolder();
    writeFileBytes(QDir(data).filePath("notes.txt"), "first");
    writeFileBytes(QDir(data).filePath(".hidden"), "skip");
    writeFileBytes(QDir(data).filePath("docmar.db-journal"), "");
    ASSERT_TRUE(QDir(data).mkpath("sub"));

    std::optional<BackupReport> report = BackUpDatabaseFolder(data);
    ASSERT_TRUE(report);
    EXPECT_EQ(report->copied, 2);
    EXPECT_TRUE(report->failed.isEmpty());
    const QDir backup(BackupFolder(data));
    EXPECT_EQ(backup.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::Dirs | QDir::NoDotAndDotDot),
              (QStringList{QFileInfo(NewestCopy(backup.path(), "docmar.db")).fileName(), "notes.txt"}));
    EXPECT_EQ(checkedClients(backup.path()), count(*dm, "CLIENTS"));

    // The second backup takes the current files; a file removed since keeps its copy. Of the other files
    // only DocMar's own half-made copies go: another program's journal, or one of an old copy, stays.
    execOrThrow(ConnectionOf(*dm), QStringLiteral("DELETE FROM CLIENTS WHERE ID_NUMBER=2"));
    writeFileBytes(QDir(data).filePath("notes.txt"), "second");
    writeFileBytes(QDir(data).filePath("gone.txt"), "old");
    ASSERT_TRUE(BackUpDatabaseFolder(data));
    QFile::remove(QDir(data).filePath("gone.txt"));
    for (const char* name : {"docmar.db-journal", "ledger.sqlite-journal", ".docmar.db.part-4194303-journal"})
        writeFileBytes(backup.filePath(QLatin1String(name)), "journal");
    report = BackUpDatabaseFolder(data);
    ASSERT_TRUE(report);
    EXPECT_EQ(report->copied, 2);
    EXPECT_EQ(fileBytes(backup.filePath("notes.txt")), QByteArray("second"));
    EXPECT_EQ(fileBytes(backup.filePath("gone.txt")), QByteArray("old"));
    EXPECT_TRUE(QFileInfo::exists(backup.filePath("docmar.db-journal")));
    EXPECT_TRUE(QFileInfo::exists(backup.filePath("ledger.sqlite-journal")));
    EXPECT_FALSE(QFileInfo::exists(backup.filePath(".docmar.db.part-4194303-journal")));
    EXPECT_EQ(checkedClients(backup.path()), count(*dm, "CLIENTS"));
}

TEST(Backup, ABackupFolderThatCannotBeMadeIsSaidAndAFailedFileNamed)
{
    TestHome home;
    home.createAndConnect();
    const QString data = home.dataFolder();
    writeFileBytes(BackupFolder(data), "a file where the folder should be");
    ScriptedPrompter prompter;
    MaintenanceController maintenance(prompter);
    EXPECT_FALSE(maintenance.backUp({data, {}, {}}));
    ASSERT_EQ(prompter.messages().size(), 1u);
    EXPECT_TRUE(prompter.texts().first().startsWith(QStringLiteral("Ошибка ввода/вывода")));

    QFile::remove(BackupFolder(data));
    writeFileBytes(QDir(data).filePath("locked.txt"), "x");
    QFile::setPermissions(QDir(data).filePath("locked.txt"), QFileDevice::Permissions());
    const std::optional<BackupReport> report = maintenance.backUp({data, {}, {}});
    ASSERT_TRUE(report);
    if (fileBytes(QDir(data).filePath("locked.txt")).isEmpty()) { // not when the tests run as root
        EXPECT_EQ(report->copied, 1);
        ASSERT_EQ(report->failed.size(), 1);
        EXPECT_TRUE(report->failed.first().startsWith(QStringLiteral("locked.txt: ")));
    }
    maintenance.reportBackup({data, {}, {}}, *report);
    // A backup that missed a file is not said to be made.
    EXPECT_TRUE(prompter.texts().last().startsWith(
        (report->failed.isEmpty()
             ? QStringLiteral("Резервная копия базы данных сделана в папке %1. Скопировано файлов: %2.")
             : QStringLiteral(
                   "Не удалось сделать полную резервную копию базы данных в папке %1: скопировано файлов "
                   "%2."))
            .arg(QDir::toNativeSeparators(BackupFolder(data)))
            .arg(report->copied)));
}

// The copy is the book as one moment saw it, while another process fills it.
TEST(Backup, ACopyTakenWhileAnotherProcessWritesIsWhole)
{
    TestHome home;
    ASSERT_EQ(runDocmar({"--home", home.path(), "init-db"}).exitCode, 0);
    QProcess writer;
    writer.start(docmarProgram(),
                 {"--home", home.path(), "demo", "--clients", "1500", "--invoices", "15000"});
    ASSERT_TRUE(writer.waitForStarted());
    int copies = 0;
    while (writer.state() != QProcess::NotRunning) {
        if (const std::optional<BackupReport> report = BackUpDatabaseFolder(home.dataFolder());
            report && report->failed.isEmpty()) {
            ++copies;
            const int clients = checkedClients(BackupFolder(home.dataFolder()));
            EXPECT_TRUE(clients == 0 || clients == 1501) << clients; // the owner row and the clients
        }
        writer.waitForFinished(20);
    }
    ASSERT_EQ(writer.exitCode(), 0);
    ASSERT_TRUE(BackUpDatabaseFolder(home.dataFolder()));
    EXPECT_EQ(checkedClients(BackupFolder(home.dataFolder())), 1501);
    EXPECT_GT(copies, 0);
}

// A writer in the middle of a large change has already put some of its pages into the book (its cache was
// full). The copy never takes them: it waits for the writer, and then is the book as committed, or says the
// book is in use.
TEST(Backup, ACopyNeverTakesAWritersUncommittedPages)
{
    TestHome home;
    {
        auto dm = home.createAndConnect();
        FillDemoData(*dm, {50, 3000, 3});
    }
    closeConnection(QStringLiteral("docmar"));
    const QString file = TDM::databaseFile(home.dataFolder());
    const QByteArray committed = fileBytes(file);
    sqlite3* writer = spilledWriter(file, "uncommitted");
    ASSERT_NE(writer, nullptr);
    ASSERT_NE(fileBytes(file), committed) << "the writer's cache never spilled into the book";

    const std::optional<BackupReport> during = BackUpDatabaseFolder(home.dataFolder());
    sqlite3_exec(writer, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(writer);
    ASSERT_TRUE(during.has_value());
    const QString copies = BackupFolder(home.dataFolder());
    const QString copy = NewestCopy(copies, QStringLiteral("docmar.db"));
    if (during->failed.isEmpty()) {
        const QSqlDatabase db = openSqliteFile(copy, QStringLiteral("copy"), true);
        EXPECT_EQ(
            scalar(db, QStringLiteral("SELECT count(*) FROM FACTURES WHERE NAME_POS1='uncommitted'")).toInt(),
            0);
    } else {
        EXPECT_TRUE(during->failed.join(u' ').contains(QStringLiteral("занята")))
            << during->failed.join(u' ').toStdString();
        EXPECT_TRUE(copy.isEmpty()) << copy.toStdString();
    }
    closeConnection(QStringLiteral("copy"));
}

TEST(Clearing, EmptiesTheDocumentTablesAtOnceAndLeavesClientsAndGoods)
{
    TestHome home;
    auto dm = home.createAndConnect();
    FillDemoData(*dm, {10, 50, 3});
    execOrThrow(ConnectionOf(*dm),
                QStringLiteral("INSERT INTO PLATEG (PLAT_NUMBER, SUMMA, ID_NUMBER) VALUES (1, 10, 2)"));
    const int clients = count(*dm, "CLIENTS");
    const int goods = count(*dm, "PRODUCTS");
    ASSERT_GT(count(*dm, "FACTURES"), 0);

    // A table that refuses stops the clearing, and nothing is emptied.
    execOrThrow(ConnectionOf(*dm), QStringLiteral("CREATE TRIGGER keep BEFORE DELETE ON PLATEG "
                                                  "BEGIN SELECT RAISE(ABORT, 'locked'); END"));
    ScriptedPrompter prompter;
    MaintenanceController maintenance(prompter);
    EXPECT_FALSE(maintenance.clearDocuments(*dm));
    EXPECT_EQ(prompter.messages().size(), 1u);
    EXPECT_GT(count(*dm, "FACTURES"), 0);
    EXPECT_GT(count(*dm, "NAKLADN1"), 0);

    execOrThrow(ConnectionOf(*dm), QStringLiteral("DROP TRIGGER keep"));
    const int indexes =
        scalar(ConnectionOf(*dm), QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type='index'"))
            .toInt();
    EXPECT_TRUE(maintenance.clearDocuments(*dm));
    for (const char* table : {"ACTS", "FACTURES", "NAKLADN1", "NAKLADN2", "PLATEG"})
        EXPECT_EQ(count(*dm, table), 0) << table;
    EXPECT_EQ(count(*dm, "CLIENTS"), clients);
    EXPECT_EQ(count(*dm, "PRODUCTS"), goods);
    EXPECT_EQ(
        scalar(ConnectionOf(*dm), QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type='index'"))
            .toInt(),
        indexes);
    EXPECT_EQ(dm->NextFactNumber(), 1);
    EXPECT_EQ(dm->NextReceiptNumber(), -1);
    EXPECT_EQ(dm->NextNakl1Number(), 1);
}

// The button's whole sequence: No leaves everything; a copy asked for and not made whole clears nothing;
// otherwise the book is taken up again and what went is counted.
TEST(Clearing, NothingGoesWithoutYesOrWithoutTheCopyAskedFor)
{
    TestHome home;
    auto dm = home.createAndConnect();
    const DemoSummary demo = FillDemoData(*dm, {3, 7, 2});
    const int documents = count(*dm, "FACTURES");
    const BookPlace place{home.dataFolder(), {}, {}};
    ScriptedPrompter prompter;
    MaintenanceController maintenance(prompter);
    int copies = 0, reopened = 0;
    const auto backUp = [&](bool whole) {
        return [&, whole] {
            ++copies;
            return whole;
        };
    };
    const auto reopen = [&] {
        ++reopened;
        return true;
    };
    prompter.queueAnswer(false);
    EXPECT_FALSE(maintenance.askAndClear(*dm, place, backUp(true), reopen));
    EXPECT_TRUE(
        prompter.texts().first().contains(QDir::toNativeSeparators(TDM::databaseFile(home.dataFolder()))));
    prompter.queueAnswer(true);
    prompter.queueAnswer(true);
    EXPECT_FALSE(maintenance.askAndClear(*dm, place, backUp(false), reopen));
    EXPECT_EQ(copies, 1);
    EXPECT_EQ(reopened, 0);
    EXPECT_EQ(count(*dm, "FACTURES"), documents);

    prompter.queueAnswer(true);
    prompter.queueAnswer(false);
    const std::optional<DocumentCounts> cleared = maintenance.askAndClear(*dm, place, backUp(true), reopen);
    ASSERT_TRUE(cleared);
    EXPECT_EQ(copies, 1);
    EXPECT_EQ(reopened, 1);
    EXPECT_EQ(count(*dm, "FACTURES"), 0);
    EXPECT_TRUE(MaintenanceController::clearedText(*cleared).contains(
        QStringLiteral("удалено счетов-фактур %1, поступлений %2,")
            .arg(cleared->invoices)
            .arg(cleared->receipts)));
    EXPECT_EQ(cleared->invoices, demo.invoices);
    EXPECT_EQ(cleared->receipts, demo.receipts);
    EXPECT_EQ(cleared->expenseWaybills, demo.expenseWaybills);
}

// A PostgreSQL book is dumped by the server's own tool into the backup folder; the dump restores into an
// empty database as the same book, and a dump that fails leaves no file and says why.
TEST(Backup, APostgresBookIsDumpedWholeAndRestores)
{
    TestHome home;
    const QString book = NewPostgresBook();
    ASSERT_FALSE(book.isEmpty());
    const QString homeArg = QStringLiteral("--home=") + home.path();
    ASSERT_EQ(runDocmar({homeArg, QStringLiteral("--book"), book, QStringLiteral("demo"),
                         QStringLiteral("--clients"), QStringLiteral("4"), QStringLiteral("--invoices"),
                         QStringLiteral("30")})
                  .exitCode,
              0);
    ProcessResult r = runDocmar({homeArg, QStringLiteral("--book"), book, QStringLiteral("backup")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QString dump = NewestCopy(BackupFolder(home.dataFolder()), PostgresDumpName(book));
    ASSERT_TRUE(QFileInfo(dump).isFile()) << dump.toStdString();

    const QString copy = NewPostgresBook();
    QProcess restore;
    restore.start(QStringLiteral("pg_restore"),
                  {QStringLiteral("--no-owner"), QStringLiteral("--dbname=") + copy, dump});
    ASSERT_TRUE(restore.waitForFinished(60000));
    ASSERT_EQ(restore.exitCode(), 0) << restore.readAllStandardError().toStdString();
    TDM original, restored;
    original.connect(home.dataFolder(), book);
    restored.connect(home.dataFolder(), copy);
    for (const char* table : {"CLIENTS", "FACTURES", "NAKLADN1", "NAKLADN2", "PRODUCTS"}) {
        const QString sql =
            QStringLiteral("SELECT count(*), sum(hashtext(t::text)) FROM %1 t").arg(QLatin1String(table));
        Rows a = execOrThrow(ConnectionOf(original), sql);
        Rows b = execOrThrow(ConnectionOf(restored), sql);
        ASSERT_TRUE(a.next() && b.next());
        EXPECT_GT(a.value(0).toInt(), 0) << table;
        EXPECT_EQ(a.value(0), b.value(0)) << table;
        EXPECT_EQ(a.value(1), b.value(1)) << table;
    }

    QString gone = book;
    gone.replace(QStringLiteral("port="), QStringLiteral("port=1"));
    QString error;
    const std::optional<BackupReport> failed = BackUpPostgresBook({home.dataFolder(), gone, {}}, &error);
    ASSERT_TRUE(failed.has_value());
    ASSERT_EQ(failed->failed.size(), 1);
    EXPECT_TRUE(failed->failed.first().startsWith(PostgresDumpName(gone) + QStringLiteral(": pg_dump")))
        << failed->failed.first().toStdString();
    EXPECT_TRUE(QFileInfo(dump).isFile()); // the older dump stays
    EXPECT_EQ(QDir(BackupFolder(home.dataFolder())).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

TEST(Backup, TheDumpOfAServerBookIsNamedWithinTheBackupFolder)
{
    // The database the address names, as the client library reads it, and nothing that leaves the folder.
    EXPECT_EQ(PostgresDumpName(QStringLiteral("postgresql://db/..%2F..%2F..%2Foutside")),
              QStringLiteral("_.._.._outside.dump"));
    EXPECT_EQ(PostgresDumpName(QStringLiteral("postgresql://db/books?dbname=other")),
              QStringLiteral("other.dump"));
    EXPECT_EQ(PostgresDumpName(QStringLiteral("postgresql://db/.hidden")), QStringLiteral("hidden.dump"));
}

TEST(Backup, ADamagedBookNeverReplacesTheLastGoodCopy)
{
    TestHome home;
    auto dm = home.createAndConnect();
    FillDemoData(*dm, {10, 50, 3});
    const QString data = home.dataFolder();
    ASSERT_TRUE(BackUpDatabaseFolder(data));
    const QString copy = NewestCopy(BackupFolder(data), QStringLiteral("docmar.db"));
    const QByteArray goodCopy = fileBytes(copy);
    // One index page of the book overwritten with zeros: the book still opens, the engine's check fails.
    const int page = scalar(ConnectionOf(*dm), QStringLiteral("PRAGMA page_size")).toInt();
    const int root =
        scalar(ConnectionOf(*dm), QStringLiteral("SELECT rootpage FROM sqlite_master WHERE type='index' "
                                                 "AND tbl_name='FACTURES' LIMIT 1"))
            .toInt();
    dm->disconnect();
    {
        QFile book(TDM::databaseFile(data));
        ASSERT_TRUE(book.open(QIODevice::ReadWrite));
        book.seek(qint64(root - 1) * page);
        book.write(QByteArray(page, '\0'));
    }
    const std::optional<BackupReport> report = BackUpDatabaseFolder(data);
    ASSERT_TRUE(report);
    ASSERT_EQ(report->failed.size(), 1);
    EXPECT_TRUE(report->failed[0].startsWith(QStringLiteral("docmar.db: база данных повреждена")))
        << report->failed[0].toStdString();
    EXPECT_EQ(fileBytes(copy), goodCopy);
    EXPECT_EQ(QDir(BackupFolder(data)).entryList(QDir::Files | QDir::Hidden),
              QStringList{QFileInfo(copy).fileName()});
}

// A copy is checked for damaged pages; an index at odds with its table (only a faulty writer makes one)
// goes over page for page, and the full check of the book finds it, in the window and on the command line.
TEST(Backup, TheFullCheckFindsWhatTheCopysQuickCheckLeaves)
{
    TestHome home;
    auto dm = home.createAndConnect();
    FillDemoData(*dm, {10, 50, 3});
    EXPECT_EQ(dm->wholeBookProblem(), QString());
    dm->disconnect();
    ASSERT_TRUE(runOnFile(TDM::databaseFile(home.dataFolder()),
                          "CREATE INDEX PROBE ON CLIENTS (ID_NUMBER); PRAGMA writable_schema=ON; UPDATE "
                          "sqlite_master SET sql='CREATE INDEX PROBE ON CLIENTS (CITY)' WHERE name='PROBE'"));
    const std::optional<BackupReport> report = BackUpDatabaseFolder(home.dataFolder());
    ASSERT_TRUE(report);
    EXPECT_EQ(report->failed, QStringList());
    const ProcessResult check = runDocmar({"--home", home.path(), "check"});
    EXPECT_EQ(check.exitCode, 1);
    EXPECT_TRUE(check.err.startsWith(QStringLiteral("База данных повреждена: ")) &&
                check.err.contains(QLatin1String("PROBE")))
        << check.err.toStdString();
}

TEST(Backup, ACopyIsAsPrivateAsTheBookAndHalfMadeCopiesGo)
{
    TestHome home;
    auto dm = home.createAndConnect();
    const QString data = home.dataFolder();
    const QString book = TDM::databaseFile(data);
    ASSERT_TRUE(QFile::setPermissions(book, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    ASSERT_TRUE(QDir().mkpath(BackupFolder(data)));
    // Left by a backup killed long ago (no process has that number).
    const QString stale = QDir(BackupFolder(data)).filePath(QStringLiteral(".docmar.db.part-4194303"));
    writeFileBytes(stale, "half");
    const mode_t before = ::umask(022);
    const std::optional<BackupReport> report = BackUpDatabaseFolder(data);
    ::umask(before);
    ASSERT_TRUE(report);
    EXPECT_TRUE(report->failed.isEmpty());
    EXPECT_EQ(QFile::permissions(NewestCopy(BackupFolder(data), QStringLiteral("docmar.db"))),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
                  QFileDevice::WriteUser);
    EXPECT_FALSE(QFile::exists(stale));
}

TEST(Backup, ABookThatIsNoPlainFileIsNotSaidToBeBackedUp)
{
    TestHome home;
    ASSERT_TRUE(QDir().mkpath(home.dataFolder()));
    ASSERT_EQ(::mkfifo(QFile::encodeName(TDM::databaseFile(home.dataFolder())).constData(), 0600), 0);
    const ProcessResult r = runDocmar({"--home", home.path(), "backup"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.startsWith(QStringLiteral("Не удалось сделать полную резервную копию")));
    EXPECT_TRUE(r.err.contains(QStringLiteral("docmar.db: это не файл базы данных"))) << r.err.toStdString();
}

TEST(Backup, DatedCopiesOfTheBookAreKeptTenDeepInTheFolderTheSettingsName)
{
    EXPECT_EQ(DatedCopyName(QStringLiteral("docmar.db"), QDateTime(QDate(2026, 12, 7), QTime(15, 30, 59))),
              QStringLiteral("docmar-2026-12-07-153059.db"));
    EXPECT_EQ(DatedCopyName(QStringLiteral("books.dump"), QDateTime(QDate(2027, 1, 2), QTime(9, 5)),
                            QStringLiteral("-before-restore"), 2),
              QStringLiteral("books-2027-01-02-090500-2-before-restore.dump"));

    TestHome home;
    ASSERT_EQ(runDocmar({"--home", home.path(), "init-db"}).exitCode, 0);
    Settings settings = defaultSettings(home.path());
    ASSERT_TRUE(ReadSettings(settings, home.path()));
    settings.backupFolder = home.file("other disk/copies");
    ASSERT_TRUE(WriteSettings(settings, home.path()));
    // Written as given, read back relative to the program's folder wherever it is started from.
    IniFile ini(settingsFilePath(home.path()));
    ASSERT_TRUE(ini.load());
    ini.writeString("DATABASE", "BACKUP", "other disk/copies");
    ASSERT_TRUE(ini.save());
    const QDir elsewhere(settings.backupFolder);
    ASSERT_TRUE(elsewhere.mkpath("."));
    // Left by earlier backups: twelve minutes of an old day, an undated copy of an older version and a
    // copy kept before a restore.
    QStringList old;
    for (int minute = 0; minute < 12; ++minute) {
        old << QStringLiteral("docmar-2020-01-01-00%1.db").arg(minute, 2, 10, QChar(u'0'));
        writeFileBytes(elsewhere.filePath(old.last()), "old");
    }
    const QStringList others = {"docmar.db", "docmar-2020-01-01-0000-before-restore.db"};
    for (const QString& name : others)
        writeFileBytes(elsewhere.filePath(name), "other");

    const ProcessResult r = runDocmar({"--home", home.path(), "backup"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QString newest = QFileInfo(NewestCopy(elsewhere.path(), "docmar.db")).fileName();
    EXPECT_TRUE(newest.startsWith(QStringLiteral("docmar-%1-").arg(QDate::currentDate().year())))
        << newest.toStdString();
    EXPECT_EQ(checkedClients(elsewhere.path()), 0);
    QStringList expected = old.mid(3) + others + QStringList{newest};
    expected.sort();
    EXPECT_EQ(elsewhere.entryList(QDir::Files, QDir::Name), expected);
    EXPECT_FALSE(QFileInfo::exists(BackupFolder(home.dataFolder())));
    // No output lands among the copies.
    EXPECT_EQ(runDocmar({"--home", home.path(), "register", "invoices", "--from", "01.01.2026", "--to",
                         "31.12.2026", "-o", elsewhere.filePath("r.txt")})
                  .exitCode,
              1);
}

// A copy goes back in place of the book in one transaction of the book's, which a connection left open
// reads at once; the book is kept first; a copy that is not a whole book changes nothing.
TEST(Restore, TheNewestCopyTakesTheBooksPlaceAfterTheBookIsKept)
{
    TestHome home;
    const QString homeArg = QStringLiteral("--home=") + home.path();
    ASSERT_EQ(runDocmar({homeArg, "demo", "--clients", "6", "--invoices", "20"}).exitCode, 0);
    ProcessResult r = runDocmar({homeArg, "restore"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("нет резервной копии docmar.db"))) << r.err.toStdString();
    ASSERT_EQ(runDocmar({homeArg, "backup"}).exitCode, 0);
    const QString copy = NewestCopy(BackupFolder(home.dataFolder()), "docmar.db");

    TDM open;
    open.connect(home.dataFolder());
    const int clients = count(open, "CLIENTS");
    execOrThrow(ConnectionOf(open), QStringLiteral("DELETE FROM CLIENTS WHERE ID_NUMBER>3"));
    r = runDocmar({homeArg, "restore"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.startsWith(QStringLiteral("База данных восстановлена из копии %1. Прежняя база данных "
                                                "сохранена в копии ")
                                     .arg(copy)))
        << r.err.toStdString();
    EXPECT_EQ(count(open, "CLIENTS"), clients);
    const QDir backup(BackupFolder(home.dataFolder()));
    const QStringList kept = backup.entryList({"docmar-*-before-restore.db"});
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(clientsIn(backup.filePath(kept.first())), 3);
    EXPECT_EQ(TDM::bookFileProblem(backup.filePath(kept.first())), QString());

    // Neither a foreign file nor a database without the book's tables takes the book's place.
    writeFileBytes(home.file("foreign.db"), "not a database at all");
    {
        const QSqlDatabase db = openSqliteFile(home.file("other.db"), QStringLiteral("other"), true);
        execOrThrow(db, QStringLiteral("CREATE TABLE T (A)"));
    }
    closeConnection(QStringLiteral("other"));
    for (const char* file : {"foreign.db", "other.db", "missing.db"}) {
        r = runDocmar({homeArg, "restore", home.file(QLatin1String(file))});
        EXPECT_EQ(r.exitCode, 1) << file;
        EXPECT_TRUE(r.err.startsWith(
            QStringLiteral("База данных не восстановлена из копии %1: ").arg(home.file(QLatin1String(file)))))
            << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QStringLiteral("База данных осталась как была."))) << file;
    }
    EXPECT_TRUE(r.err.contains(QStringLiteral("файл копии не найден")));
    EXPECT_EQ(count(open, "CLIENTS"), clients);
    EXPECT_EQ(backup.entryList({"docmar-*-before-restore.db"}).size(), 1);
    EXPECT_EQ(backup.entryList(QDir::Hidden | QDir::Files).filter(".part-").size(), 0);
    EXPECT_EQ(bookFiles(home.dataFolder()), QStringList{"docmar.db"});
}

// A book that no longer opens is what a restore is for: it is kept byte for byte, then replaced whole,
// its journal with it.
TEST(Restore, ABookThatNoLongerOpensIsKeptAsItWasAndReplacedWhole)
{
    TestHome home;
    const QString homeArg = QStringLiteral("--home=") + home.path();
    ASSERT_EQ(runDocmar({homeArg, "demo", "--clients", "4", "--invoices", "10"}).exitCode, 0);
    ASSERT_EQ(runDocmar({homeArg, "backup"}).exitCode, 0);
    const QString book = TDM::databaseFile(home.dataFolder());
    QByteArray damaged = fileBytes(book);
    damaged.replace(0, 16, "not a book here!");
    writeFileBytes(book, damaged);
    writeFileBytes(book + "-journal", "left by a writer that died");
    writeFileBytes(QDir(home.dataFolder()).filePath(".docmar.db.part-4194303"), "left by a killed restore");
    const ProcessResult r = runDocmar({homeArg, "restore"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(TDM::bookFileProblem(book), QString());
    EXPECT_EQ(clientsIn(book), 5);
    EXPECT_EQ(bookFiles(home.dataFolder()), QStringList{"docmar.db"});
    const QDir backup(BackupFolder(home.dataFolder()));
    const QStringList kept = backup.entryList({"docmar-*-before-restore.db"});
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(fileBytes(backup.filePath(kept.first())), damaged);
}

// A book another program is writing is never taken for a damaged one and replaced under it: the restore
// waits, is refused as busy, and the writer's book stays whole.
TEST(Restore, ABookAnotherProgramHoldsIsLeftToIt)
{
    TestHome home;
    const QString homeArg = QStringLiteral("--home=") + home.path();
    ASSERT_EQ(runDocmar({homeArg, "demo", "--clients", "30", "--invoices", "400"}).exitCode, 0);
    ASSERT_EQ(runDocmar({homeArg, "backup"}).exitCode, 0);
    const QString book = TDM::databaseFile(home.dataFolder());
    sqlite3* writer = spilledWriter(book, "held");
    ASSERT_NE(writer, nullptr);
    QString error;
    EXPECT_FALSE(RestoreBook({home.dataFolder(), {}, {}},
                             NewestCopy(BackupFolder(home.dataFolder()), "docmar.db"), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("занята"))) << error.toStdString();
    EXPECT_EQ(sqlite3_exec(writer, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(writer);
    EXPECT_EQ(TDM::bookFileProblem(book), QString());
    EXPECT_EQ(clientsIn(book), 31);
}

// A server book takes a dump back in one transaction, whether its database holds a book or nothing.
TEST(Restore, AServerBookTakesADumpBackIntoItsDatabaseFullOrEmpty)
{
    TestHome home;
    const QString book = NewPostgresBook();
    ASSERT_FALSE(book.isEmpty());
    const QString homeArg = QStringLiteral("--home=") + home.path();
    ASSERT_EQ(runDocmar({homeArg, "--book", book, "demo", "--clients", "4", "--invoices", "12"}).exitCode, 0);
    ASSERT_EQ(runDocmar({homeArg, "--book", book, "backup"}).exitCode, 0);
    const QString dump = NewestCopy(BackupFolder(home.dataFolder()), PostgresDumpName(book));
    const auto invoicesIn = [&home](const QString& uri) {
        TDM dm;
        dm.connect(home.dataFolder(), uri);
        return count(dm, "FACTURES");
    };
    const int invoices = invoicesIn(book);
    {
        TDM dm;
        dm.connect(home.dataFolder(), book);
        dm.ClearDocumentTables();
    }
    // A role granted the book's tables before the restore keeps them after it.
    const QString clerk = QStringLiteral("clerk_%1").arg(QRandomGenerator::global()->generate());
    const auto onBook = [&](const QString& sql) {
        TDM dm;
        dm.connect(home.dataFolder(), book);
        return scalar(ConnectionOf(dm), sql);
    };
    onBook(QStringLiteral("CREATE ROLE %1").arg(clerk));
    onBook(QStringLiteral("GRANT SELECT, INSERT ON FACTURES TO %1").arg(clerk));
    ProcessResult r = runDocmar({homeArg, "--book", book, "restore"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(invoicesIn(book), invoices);
    EXPECT_EQ(QDir(BackupFolder(home.dataFolder())).entryList({"*-before-restore.dump"}).size(), 1);
    EXPECT_EQ(onBook(QStringLiteral("SELECT has_table_privilege('%1', 'factures', 'INSERT')::text || "
                                    "has_table_privilege('%1', 'factures', 'DELETE')::text")
                         .arg(clerk))
                  .toString(),
              QStringLiteral("truefalse"));
    onBook(QStringLiteral("DROP OWNED BY %1").arg(clerk));
    onBook(QStringLiteral("DROP ROLE %1").arg(clerk));

    const QString empty = NewPostgresBook();
    r = runDocmar({homeArg, "--book", empty, "restore", dump});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(invoicesIn(empty), invoices);

    writeFileBytes(home.file("not.dump"), "no dump");
    r = runDocmar({homeArg, "--book", book, "restore", home.file("not.dump")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("файл не является копией базы данных на сервере")))
        << r.err.toStdString();
    EXPECT_EQ(invoicesIn(book), invoices);

    // A dump of another database, and one of nothing, are no books to open: refused, the book stays.
    const QString other = NewPostgresBook(), nothing = NewPostgresBook();
    ASSERT_EQ(QProcess::execute("psql", {"-q", "-d", other, "-c", "CREATE TABLE factures (x integer)"}), 0);
    for (const auto& [source, said] :
         {std::pair{other, "в копии нет таблицы"}, std::pair{nothing, "в копии нет таблицы"}}) {
        const QString file = home.file("foreign.dump");
        QFile::remove(file);
        ASSERT_EQ(QProcess::execute("pg_dump", {"--format=custom", "--file=" + file, "--dbname=" + source}),
                  0);
        r = runDocmar({homeArg, "--book", book, "restore", file});
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(said))) << r.err.toStdString();
        EXPECT_EQ(invoicesIn(book), invoices);
    }
}

// No copy is ever made over another: two restores of one second, a clearing's copy and the backup after
// it, a clock once ahead. The ten newest by when they were made stay, and the copies kept before a restore
// or a clearing are never taken.
TEST(Backup, NoCopyIsEverReplacedAndNoKeptCopyPruned)
{
    TestHome home;
    auto dm = home.createAndConnect();
    FillDemoData(*dm, {5, 20, 1});
    dm->disconnect();
    const QString data = home.dataFolder();
    const QDir backup(BackupFolder(data));
    ASSERT_TRUE(backup.mkpath("."));
    // Ten copies named in the future, and kept copies enough to be pruned were they not kept.
    // They were made before this run: a file system's clock ticks coarsely, and a copy made in the same tick
    // as one named in the future would be told apart by its name alone.
    for (int i = 0; i < 11; ++i)
        for (const char* tag : {"", "-before-restore", "-before-clearing"}) {
            const QString old = backup.filePath(QStringLiteral("docmar-2099-01-01-00%1%2.db")
                                                    .arg(i, 2, 10, QChar(u'0'))
                                                    .arg(QLatin1String(tag)));
            writeFileBytes(old, "old");
            QFile file(old);
            ASSERT_TRUE(file.open(QIODevice::ReadWrite));
            ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-3600),
                                         QFileDevice::FileModificationTime));
        }
    QString error;
    ASSERT_TRUE(BackUpDatabaseFolder(data, {}, &error, kBeforeClearing)) << error.toStdString();
    const QString cleared = NewestCopy(backup.path(), "docmar.db");
    EXPECT_TRUE(cleared.endsWith(QStringLiteral("-before-clearing.db"))) << cleared.toStdString();
    const auto plainCopies = [&backup] {
        return backup.entryList({"docmar-\?\?\?\?-\?\?-\?\?-*.db"}).filter(QRegularExpression("\\d\\.db$"));
    };
    EXPECT_EQ(plainCopies().size(), 11); // a kept copy prunes none of the plain ones
    dm->connect(data);
    dm->ClearDocumentTables();
    dm->disconnect();
    const std::optional<BackupReport> after = BackUpDatabaseFolder(data);
    ASSERT_TRUE(after && after->failed.isEmpty());
    const QString emptied = NewestCopy(backup.path(), "docmar.db");
    EXPECT_NE(emptied, cleared);
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(RestoreBook({data, {}, {}}, cleared, &error)) << error.toStdString();

    EXPECT_EQ(backup.entryList({"docmar-*-before-restore.db"}).size(), 11 + 2);
    EXPECT_EQ(backup.entryList({"docmar-*-before-clearing.db"}).size(), 11 + 1);
    const QStringList plain = plainCopies();
    EXPECT_EQ(plain.size(), kKeptCopies);
    EXPECT_TRUE(plain.contains(QFileInfo(emptied).fileName()));
    EXPECT_GT(checkedClients(backup.path()), 0);
    const QString kept = QStringLiteral("SELECT count(*) FROM FACTURES");
    EXPECT_GT(scalar(openSqliteFile(cleared, QStringLiteral("kept"), false), kept).toInt(), 0);
    closeConnection(QStringLiteral("kept"));
}

// A folder of the settings in Windows' writing is refused, naming the setting, and never made relative to
// the current folder; a backup folder that is the book's own folder is refused before a file is copied.
TEST(Backup, FoldersThatCannotServeAreRefusedByName)
{
    TestHome home;
    ASSERT_EQ(runDocmar({"--home", home.path(), "init-db"}).exitCode, 0);
    const struct {
        const char *key, *value, *command, *said;
    } cases[] = {
        {"BACKUP", "C:\\BackUp", "backup", "BACKUP=C:\\BackUp в docmar.ini — путь Windows"},
        {"BACKUP", "DataBase", "backup", "— это папка базы данных"},
        {"BACKUP", "DataBase", "restore", "— это папка базы данных"},
        {"PATH", "C:\\DocMar\\DataBase", "init-db", "PATH=C:\\DocMar\\DataBase в docmar.ini — путь Windows"},
        {"PATH", "C:\\DocMar\\DataBase", "backup", "PATH=C:\\DocMar\\DataBase в docmar.ini — путь Windows"},
    };
    for (const auto& c : cases) {
        IniFile ini(settingsFilePath(home.path()));
        ASSERT_TRUE(ini.load());
        ini.writeString("DATABASE", "PATH", "DataBase");
        ini.writeString("DATABASE", "BACKUP", "");
        ini.writeString("DATABASE", c.key, QString::fromUtf8(c.value));
        ASSERT_TRUE(ini.save());
        const ProcessResult r = runDocmar({"--home", home.path(), c.command});
        EXPECT_EQ(r.exitCode, 1) << c.command << ' ' << c.value;
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.said))) << r.err.toStdString();
    }
    EXPECT_EQ(
        QDir(home.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).filter(QStringLiteral("C:")),
        QStringList());
    EXPECT_EQ(QDir::current().entryList(QDir::AllEntries | QDir::NoDotAndDotDot).filter(QStringLiteral("C:")),
              QStringList());
    EXPECT_EQ(QDir(home.dataFolder()).entryList(QDir::Files), QStringList{"docmar.db"});
}

// A copy goes back only if the program could open it as its book: no newer program's book, no book of
// the right tables without their columns. The book stays as it was.
TEST(Restore, ACopyTheProgramCouldNotOpenIsRefused)
{
    TestHome home;
    const int clients = demoBookLetGo(home);
    const QString newer = home.file("newer.db"), foreign = home.file("foreign.db");
    ASSERT_TRUE(QFile::copy(TDM::databaseFile(home.dataFolder()), newer));
    ASSERT_TRUE(runOnFile(newer, "PRAGMA user_version=99"));
    QStringList tables;
    for (const TableDef* t : Tables::all())
        tables << QStringLiteral("CREATE TABLE %1 (x);").arg(QLatin1String(t->name));
    ASSERT_TRUE(runOnFile(foreign, tables.join(u' ').toUtf8().constData()));
    for (const auto& [copy, said] :
         {std::pair{newer, "более новой версией программы"}, std::pair{foreign, "нет столбца ID_NUMBER"}}) {
        QString error;
        EXPECT_FALSE(RestoreBook({home.dataFolder(), {}, {}}, copy, &error));
        EXPECT_TRUE(error.contains(QString::fromUtf8(said))) << error.toStdString();
    }
    EXPECT_EQ(clientsIn(TDM::databaseFile(home.dataFolder())), clients);
}

// A password in a server book's address is refused by backup and restore too, in every form, before
// pg_dump or pg_restore would show it on their command line; the password is never repeated.
TEST(Backup, APasswordInTheAddressIsRefusedBeforeAToolRuns)
{
    TestHome home;
    ASSERT_EQ(runDocmar({"--home", home.path(), "init-db"}).exitCode, 0);
    for (const char* book :
         {"postgresql://anna:s3cret@localhost/books", "postgresql://anna@localhost/books?password=s3cret",
          "postgresql://anna@localhost/books?pass%77ord=s3cret",
          "postgresql://anna@localhost/books?sslpassword=s3cret"})
        for (const char* command : {"backup", "restore"}) {
            QStringList arguments{"--home", home.path(), "--book", book, command};
            if (QLatin1String(command) == QLatin1String("restore"))
                arguments << home.file("x.dump");
            const ProcessResult r = runDocmar(arguments);
            EXPECT_EQ(r.exitCode, 1) << book << ' ' << command;
            EXPECT_TRUE(r.err.contains(QStringLiteral("Пароль в адресе базы данных не указывается")))
                << command << ": " << r.err.toStdString();
            EXPECT_FALSE(r.err.contains(QStringLiteral("s3cret")));
        }
    EXPECT_TRUE(QDir(BackupFolder(home.dataFolder()))
                    .entryList({"*.dump*", ".*part*"}, QDir::Files | QDir::Hidden)
                    .isEmpty());
}

// A copy in WAL mode goes back whole, the changes still in its WAL file too; the book keeps its own
// journal mode, and no side file of the copy stays among the book's files.
TEST(Restore, ACopyInWalModeGoesBackWholeAndLeavesNoSideFile)
{
    TestHome home;
    TDM dm;
    const int clients = demoBookLetGo(home);
    const QString copy = home.file("wal.db");
    ASSERT_TRUE(QFile::copy(TDM::databaseFile(home.dataFolder()), copy));
    ASSERT_TRUE(
        runOnFile(copy, "PRAGMA journal_mode=WAL; INSERT INTO CLIENTS (ID_NUMBER) VALUES (999)", true));
    ASSERT_TRUE(QFileInfo(copy + "-wal").size() > 0);

    QString error;
    ASSERT_TRUE(RestoreBook({home.dataFolder(), {}, {}}, copy, &error)) << error.toStdString();
    EXPECT_EQ(clientsIn(TDM::databaseFile(home.dataFolder())), clients + 1);
    EXPECT_EQ(bookFiles(home.dataFolder()), QStringList{"docmar.db"});
    dm.connect(home.dataFolder());
    EXPECT_EQ(scalar(ConnectionOf(dm), QStringLiteral("PRAGMA journal_mode")).toString(),
              QStringLiteral("delete"));
    dm.disconnect();
    // A disk that fills while the copy comes in is said as such; the book stays.
    const ProcessResult r = runDocmar({"--home", home.path(), "restore", copy}, 16384);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("на диске нет места"))) << r.err.toStdString();
    EXPECT_EQ(clientsIn(TDM::databaseFile(home.dataFolder())), clients + 1);
}
