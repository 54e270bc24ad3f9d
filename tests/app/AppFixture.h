#pragma once
// What the window tests start the program with: a lab database made from the schema, a
// program folder of their own (TALVORA.INI, the program file, the user's registry file), a
// fixed clock and a message recorder, then the data module and the window as the program
// entry creates them.
#include "app/MainWindow.h"
#include "db/DataModule.h"
#include "platform/Clock.h"
#include "platform/IniFile.h"
#include "platform/MessageService.h"
#include "support/TempDatabase.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

namespace apptest {

using LabDatabase = corvelle::testing::TempDatabase;

// The rows the lookup lists show.
inline const QString LookupRows = QStringLiteral(R"SQL(
insert into MEDICOS (CRM, NOME, EMAIL) values ('12345', 'Maria Souza', 'maria@example.com');
insert into MEDICOS (CRM, NOME, EMAIL) values ('23456', 'Mario Lima', 'mario@example.com');
insert into MEDICOS (CRM, NOME, EMAIL) values ('34567', 'Ana Prado', NULL);
insert into PROCEDENCIAS (NOME, EMAIL) values ('Hospital Central', 'central@example.com');
insert into PROCEDENCIAS (NOME, EMAIL) values ('Clínica São Lucas', NULL);
insert into CONVENIOS (NOME, SIGLA) values ('Unimed', 'UN');
insert into CONVENIOS (NOME, SIGLA) values ('Particular', 'PA');
insert into TIPOSEXAME (SIGLA, NOME) values ('AP', 'Anatomopatológico');
insert into TIPOSEXAME (SIGLA, NOME) values ('CT', 'Citologia');
insert into TEMPLATES (NOME, TIPO) values ('Laudo Padrão', 3);
insert into TEMPLATES (NOME, TIPO) values ('Laudo Resumido', 3);
)SQL");

// The program's folder, with its program file dated as a delivered build would be.
struct ProgramFolder {
    QTemporaryDir dir;
    QString folder = dir.path() + u'/';
    QString programFile = folder + QStringLiteral("corvelle");
    QString registryPath = folder + QStringLiteral("HKEY_CURRENT_USER.reg");

    explicit ProgramFolder(const QDateTime &programDate = QDateTime(QDate(2018, 4, 18), QTime(10, 30)))
    {
        QFile f(programFile);
        if (!f.open(QIODevice::WriteOnly) || f.write("program") < 0)
            qFatal("cannot write the program file");
        f.close(); // closing after a write would date the file now
        if (!f.open(QIODevice::ReadOnly) || !f.setFileTime(programDate, QFileDevice::FileModificationTime))
            qFatal("cannot date the program file");
    }

    QString iniPath() const { return folder + QStringLiteral("TALVORA.INI"); }
    void writeIni(const QString &key, const QString &value) const
    {
        corvelle::platform::IniFile(iniPath()).writeString(QStringLiteral("GERAL"), key, value);
    }
};

// The data module and the window, created in the program's order.
struct StartedProgram {
    corvelle::platform::RecordingMessageService boxes;
    corvelle::platform::FixedClock clock{QDateTime(QDate(2024, 3, 18), QTime(14, 7, 9))};
    std::unique_ptr<corvelle::db::TdmCorvelle> dm;
    std::unique_ptr<corvelle::app::TfmMain> window;

    explicit StartedProgram(const ProgramFolder &program)
    {
        dm = std::make_unique<corvelle::db::TdmCorvelle>(boxes, program.folder);
        dm->DataModuleCreate();
        window = std::make_unique<corvelle::app::TfmMain>(corvelle::app::MainWindowContext{
            *dm, boxes, clock, program.folder, program.programFile, program.registryPath});
    }
    ~StartedProgram()
    {
        window.reset(); // the window's queries go before the data module's connection
        dm.reset();
    }
};

} // namespace apptest
