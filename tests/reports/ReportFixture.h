#pragma once
// A lab database made from the schema, the data module attached to it, the settings store
// over a registry file beside it, a fixed clock, recorded message boxes, and the report
// form's data side built over all of them.
#include "settings/Registro.h"
#include "db/DataModule.h"
#include "db/Dataset.h"
#include "platform/Clock.h"
#include "platform/MessageService.h"
#include "reports/data/ReportDataSources.h"
#include "support/LabRows.h"
#include "support/TempDatabase.h"

#include <QStringList>
#include <memory>

struct ReportFixture {
    corvelle::testing::TempDatabase database;
    corvelle::platform::RecordingMessageService boxes;
    corvelle::platform::FixedClock clock{QDateTime(QDate(2025, 6, 1), QTime(10, 0))};
    corvelle::db::TdmCorvelle dm{boxes, database.folder()};
    std::unique_ptr<corvelle::settings::TRegistro> registro;
    std::unique_ptr<corvelle::reports::ReportDataSources> sources;

    explicit ReportFixture(const QString &extraDdl = {}) : database(extraDdl)
    {
        dm.dbFBTalvora = corvelle::db::Connection::open(database.path());
        registro = std::make_unique<corvelle::settings::TRegistro>(
            dm, boxes, database.filePath(QStringLiteral("HKEY_CURRENT_USER.reg")), clock);
        sources = newSources();
    }
    ~ReportFixture()
    {
        sources.reset();
        registro.reset();
    }

    // A freshly created data side, every source closed (as a new report form has it).
    std::unique_ptr<corvelle::reports::ReportDataSources> newSources()
    {
        return std::make_unique<corvelle::reports::ReportDataSources>(
            corvelle::reports::ReportServices{dm, *registro, boxes, clock});
    }

    corvelle::db::Dataset &ds(QStringView name) { return sources->dataset(name); }

    // Every source open, masters before details, as when layouts have used them all.
    void openAll()
    {
        for (corvelle::db::Dataset *d : sources->datasets())
            d->open();
    }

    // The texts of one field over the source's records, from the first; NULL shows as
    // "<null>". The cursor is left past the last record.
    static QStringList column(corvelle::db::Dataset &d, QStringView field)
    {
        QStringList out;
        if (!d.isOpen())
            return out;
        for (d.first(); !d.eof(); d.next()) {
            const corvelle::db::Value v = d.value(field);
            out << (v.isNull() ? QStringLiteral("<null>") : v.toString());
        }
        return out;
    }
};
