#pragma once
// The program folder's "TEMP" (the laudo being sent) and "XML" (messages and replies) hold
// health data: the run makes them readable by their owner only, and finds out before it sends
// anything whether it can write there, instead of failing exam after exam.
#include <QString>

namespace corvelle::exporting {

// Creates program folder + "TEMP" and + "XML" with any missing parents, restricts them to
// their owner and writes and removes a probe file in each. Throws Error naming the folder and
// the reason when one cannot be created or written.
void prepareRunFolders(const QString &programFolder);

// Restricts an existing file to its owner (read and write). False when it could not be done.
bool makeOwnerOnly(const QString &path);

} // namespace corvelle::exporting
