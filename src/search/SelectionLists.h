#pragma once
// The two exam lists of "Seleção dos Exames": the exams found (SrcList) and the exams chosen
// for export (DstList), the four move buttons, the double-clicks, the locate box and the two
// counters.
//
// Binding: the window creates the widgets (with their captions and objectNames) and then one
// SelectionLists, parented to itself, with pointers to them:
//
//     lists = new search::SelectionLists({SrcList, DstList, BtnInclude, BtnIncAll, BtnExclude,
//                                         BtnExAll, edLocalizar, lbContDisp, lbContSel}, this);
//
// It connects every signal itself (buttons' clicked, the lists' itemDoubleClicked, the locate
// box's textChanged), makes both lists single-selection with items of one height, and sets the
// buttons and counters from the lists' contents. The window binds nothing else for these
// controls. The export reads the chosen exams from DstList (or destinationExams()).
#include <QObject>
#include <QStringList>

class QAbstractButton;
class QLabel;
class QLineEdit;
class QListWidget;

namespace corvelle::search {

struct SelectionWidgets {
    QListWidget *SrcList = nullptr;
    QListWidget *DstList = nullptr;
    QAbstractButton *BtnInclude = nullptr; // ">"
    QAbstractButton *BtnIncAll = nullptr;  // ">>"
    QAbstractButton *BtnExclude = nullptr; // "<"
    QAbstractButton *BtnExAll = nullptr;   // "<<"
    QLineEdit *edLocalizar = nullptr;
    QLabel *lbContDisp = nullptr;
    QLabel *lbContSel = nullptr;
};

class SelectionLists final : public QObject {
    Q_OBJECT
public:
    explicit SelectionLists(const SelectionWidgets &widgets, QObject *parent = nullptr);

    const SelectionWidgets &widgets() const { return m_w; }

    // Handlers, named as the window's controls are wired to them.
    void BtnIncludeClick();
    void BtnIncAllClick();
    void BtnExcludeClick();
    void BtnExAllClick();
    void edLocalizarChange();

    // Shared with the search.
    void AtualizarBotoes();
    static int PrimeiroSelecionado(const QListWidget *list);
    void MoverSelecionados(QListWidget *list, QListWidget *target);
    void SelecionarItem(QListWidget *list, int position);

    // Both counters in the moves' form, "n registro(s).".
    void writeCounters();
    void clearBoth();
    QStringList destinationExams() const;

private:
    void moveAll(QListWidget *list, QListWidget *target);

    SelectionWidgets m_w;
};

} // namespace corvelle::search
