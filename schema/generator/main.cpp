// corvelle-demo-db: creates a Talvora database from the built-in schema and fills it with a
// demo laboratory, for the demo, manual testing and benchmarks.
#include "schema/generator/DemoLab.h"
#include "schema/generator/DemoLaudos.h"
#include "schema/generator/SchemaDatabase.h"

#include "db/Error.h"
#include "platform/RuntimeFolder.h"

#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTextStream>
#include <exception>
#include <stdexcept>

using namespace corvelle;

int main(int argc, char *argv[])
{
    // Pictures are drawn off screen: the generator must run on machines without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Every local date and time the generator builds would otherwise make the C library look
    // at /etc/localtime again; naming the same zone file once saves a system call per value.
    if (qEnvironmentVariableIsEmpty("TZ") && QFileInfo::exists(QStringLiteral("/etc/localtime")))
        qputenv("TZ", ":/etc/localtime");
    corvelle::platform::ensureRuntimeFolder();
    // Constructed only after the environment above is set, since the platform plugin is chosen
    // when the application object starts.
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("corvelle-demo-db"));
    QTextStream out(stdout);
    QTextStream err(stderr);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Creates a Talvora database from the built-in schema and fills it with a demo laboratory."));
    parser.addHelpOption();
    const QCommandLineOption database(QStringLiteral("database"), QStringLiteral("Database file to create."),
                                      QStringLiteral("PATH"));
    const QCommandLineOption exams(QStringLiteral("exams"), QStringLiteral("Number of exams."), QStringLiteral("N"));
    const QCommandLineOption imagesDir(QStringLiteral("images-dir"),
                                       QStringLiteral("Folder for the picture files (the CaminhoImagens folder)."),
                                       QStringLiteral("DIR"));
    const QCommandLineOption laudosDir(
        QStringLiteral("laudos-dir"),
        QStringLiteral("Folder for a signed-laudo PDF of every released exam (PastaBase + \"Laudos PDF/\")."),
        QStringLiteral("DIR"));
    const QCommandLineOption seed(QStringLiteral("seed"), QStringLiteral("Random seed (default 1)."),
                                  QStringLiteral("S"), QStringLiteral("1"));
    const QCommandLineOption today(QStringLiteral("today"),
                                   QStringLiteral("Date the exams are released up to (default: today)."),
                                   QStringLiteral("YYYY-MM-DD"));
    const QCommandLineOption replace(QStringLiteral("replace"), QStringLiteral("Replace an existing database file."));
    parser.addOptions({database, exams, imagesDir, laudosDir, seed, today, replace});
    // Prints the help or an unknown-option error and ends the program by itself, so the checks
    // below see only known options.
    parser.process(app);

    // Usage errors exit with 2; failures while building the database exit with 1 further down.
    if (!parser.isSet(database) || !parser.isSet(exams)) {
        err << "corvelle-demo-db: --database and --exams are required (see --help).\n";
        return 2;
    }
    schema::DemoOptions options;
    bool ok = false;
    // toInt fails on text such as "12x" or a value past int's range; 0 is accepted and asks for no
    // exams.
    options.exams = parser.value(exams).toInt(&ok);
    if (!ok || options.exams < 0) {
        err << "corvelle-demo-db: --exams needs a whole number of 0 or more.\n";
        return 2;
    }
    // The option has a default of "1", so an unset seed still parses and gives the same run every
    // time.
    options.seed = parser.value(seed).toULongLong(&ok);
    if (!ok) {
        err << "corvelle-demo-db: --seed needs a whole number.\n";
        return 2;
    }
    if (parser.isSet(today)) {
        // A well-formed string naming a day past the month's end still yields an invalid date and
        // is refused.
        options.today = QDate::fromString(parser.value(today), Qt::ISODate);
        if (!options.today.isValid()) {
            err << "corvelle-demo-db: --today needs a date written YYYY-MM-DD.\n";
            return 2;
        }
    }
    options.imagesDir = parser.value(imagesDir);
    // Taken as a prefix, as the export takes PastaBase: the separator is what makes it a folder.
    QString laudos = parser.value(laudosDir);
    // For example "out/laudos" becomes "out/laudos/"; an empty value means no laudo PDFs are
    // written.
    if (!laudos.isEmpty() && !laudos.endsWith(u'/'))
        laudos += u'/';

    // Made absolute so the existence check, the parent-folder creation and every message refer to
    // one full path.
    const QString path = QFileInfo(parser.value(database)).absoluteFilePath();
    try {
        if (QFileInfo::exists(path)) {
            if (!parser.isSet(replace)) {
                err << "corvelle-demo-db: " << path << " already exists; use --replace to overwrite it.\n";
                return 1;
            }
            try {
                // An existing file is dropped through the engine first; only a db::Error falls
                // back to deleting the file, and if that also fails the engine error is rethrown
                // and ends the run with 1.
                db::Connection::open(path).drop();
            } catch (const db::Error &) {
                // Not a database the engine can open (a damaged or foreign file): plain removal.
                if (!QFile::remove(path))
                    throw;
            }
        }
        // Creates any missing parent folders of the database file before the engine creates the
        // file itself.
        QDir().mkpath(QFileInfo(path).absolutePath());
        out << "Creating " << path << " from the built-in schema\n";
        out.flush();
        db::Connection connection = schema::createDatabaseFromSchema(path);
        // Each progress line is flushed at once so it shows while the fill runs, even when output
        // goes to a pipe.
        const auto summary = schema::fillDemoLab(connection, options, [&](const QString &line) {
            out << "  " << line << '\n';
            out.flush();
        });
        int laudoFiles = 0;
        QElapsedTimer laudoClock;
        // Started even when no PDFs are asked for; its reading at the summary also covers closing
        // the connection.
        laudoClock.start();
        if (!laudos.isEmpty()) {
            // mkpath also succeeds when the folder already exists; a failure becomes a
            // std::exception, reported below with exit 1.
            if (!QDir().mkpath(laudos))
                throw std::runtime_error("cannot create the folder " + laudos.toStdString());
            laudoFiles = schema::writeDemoLaudos(connection, laudos);
        }
        connection.close();
        out << "Wrote " << summary.exams << " exams, " << summary.patients << " patients, "
            << summary.totalRows() << " rows";
        if (!options.imagesDir.isEmpty())
            out << ", " << summary.imageFiles << " picture files";
        if (!laudos.isEmpty())
            out << ", " << laudoFiles << " laudo PDFs (" << QString::number(laudoClock.elapsed() / 1000.0, 'f', 1)
                << " s)";
        // The 0.001 floor keeps the rate finite: 120000 rows in 2.4 s prints 50000, while a zero
        // duration is divided by 0.001 instead.
        out << " in " << QString::number(summary.seconds, 'f', 1) << " s ("
            << qRound64(summary.totalRows() / std::max(0.001, summary.seconds)) << " rows/s)\n";
        // Names longer than 26 characters are not cut, only shorter ones are padded, so such a
        // line's count shifts right.
        for (auto it = summary.rows.cbegin(); it != summary.rows.cend(); ++it)
            out << "  " << it.key().leftJustified(26) << ' ' << it.value() << '\n';
    } catch (const db::Error &e) {
        err << "corvelle-demo-db: " << e.text() << '\n';
        return 1;
    } catch (const std::exception &e) {
        err << "corvelle-demo-db: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
