#pragma once
// Fills an empty Talvora database with a believable pathology laboratory: its fixed tables and
// any number of exams in every stage, with their requests, patients, pieces, pictures,
// techniques, signatures, batches and export records. The same seed and "today" give the same
// database, row for row.
#include "db/Connection.h"

#include <QDate>
#include <QMap>
#include <QString>
#include <functional>

namespace corvelle::schema {

struct DemoOptions {
    int exams = 300;
    quint64 seed = 1;
    QDate today = QDate::currentDate(); // released exams lie in the ~60 days before it
    QString imagesDir;                  // empty: image rows without files
    int rowsPerCommit = 5000;
};

struct DemoSummary {
    QMap<QString, qint64> rows; // per table
    qint64 totalRows() const;
    int exams = 0;
    int patients = 0;
    int imageFiles = 0;
    double seconds = 0;
};

using DemoProgress = std::function<void(const QString &line)>;

DemoSummary fillDemoLab(db::Connection &connection, const DemoOptions &options, const DemoProgress &progress = {});

} // namespace corvelle::schema
