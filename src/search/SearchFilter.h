#pragma once
// The filter panel's values as plain data, so the query can be built (and tested, and run from
// the command line) without the window. Each filter carries its box's state; a filter whose
// box is not ticked adds nothing to the query.
#include <QDate>
#include <QString>

namespace corvelle::search {

struct SearchFilter {
    struct Lookup {
        bool ticked = false;
        QString value; // the key column's value of the chosen row, not the text shown
    };
    struct DateRange {
        bool ticked = false;
        QDate from;
        QDate to;
    };
    struct ExamRange {
        bool ticked = false;
        QString from; // empty: open at that end
        QString to;
    };

    Lookup examType;   // SIGLA of TIPOSEXAME
    Lookup insurer;    // NOME of CONVENIOS
    Lookup origin;     // NOME of PROCEDENCIAS
    Lookup doctorCrm;  // CRM of MEDICOS
    bool stageTicked = false;
    int stage = -1;    // position in the stage list; -1 when the combo holds a typed text
    DateRange reception;
    DateRange release;
    ExamRange examNumbers;
    bool alreadySent = false;
};

// The panel as the window shows it at start: stage "Entrega", released in the last 30 days up
// to today, not yet sent.
SearchFilter startupFilter(QDate today);

} // namespace corvelle::search
