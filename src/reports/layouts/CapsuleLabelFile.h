#pragma once
// The capsule label file of a macroscopy draft: one line per capsule of the exam's fragments
// ("exam,capsule,region"), written to Rascunho-Administrador.txt in the program folder for the
// label pipeline pptpCapsEtq to read while the draft prints, and removed afterwards.
#include <QString>
#include <QStringList>
#include <functional>

namespace corvelle::settings { class TRegistro; }

namespace corvelle::reports {

class ReportDataSources;

struct CapsuleLabelServices {
    ReportDataSources &data;
    settings::TRegistro &registro;
    // Whether a fragment's region goes on its label (the form's ImprimirRegiaoNaEtiqueta).
    std::function<bool(const QString &grupo, const QString &regiao)> printRegion;
    QString programFolder;
};

class CapsuleLabelFile {
public:
    explicit CapsuleLabelFile(CapsuleLabelServices services);

    // Rascunho-<user>.txt in the program folder; the user is always Administrador.
    QString fileName() const;
    // Writes the lines of the exam and leaves pptpCapsEtq open on them. quEtqLam gets its own
    // text back whatever fails; a file or database error reaches the caller.
    void write(const QString &examNumber);
    // Closes pptpCapsEtq and deletes the file if it is there.
    void remove();

private:
    QStringList lines(const QString &examNumber);

    CapsuleLabelServices m_s;
};

} // namespace corvelle::reports
