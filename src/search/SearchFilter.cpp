#include "search/SearchFilter.h"

#include "search/StageChoices.h"

namespace corvelle::search {

SearchFilter startupFilter(QDate today)
{
    SearchFilter f;
    f.stageTicked = true;
    f.stage = kStartupStage;
    f.release.ticked = true;
    f.release.from = today.addDays(-30);
    f.release.to = today;
    // The reception pickers show the same range while their box stays unticked.
    f.reception.from = f.release.from;
    f.reception.to = f.release.to;
    return f;
}

} // namespace corvelle::search
