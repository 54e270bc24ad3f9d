#pragma once
// "Visualizar laudo" on the main window: the button beside the export's commands, the context
// menu of either exam list, and Ctrl + double-click on an exam (a plain double-click moves it
// between the lists) open the report form's window on that exam's laudo.
#include <QObject>
#include <QPointer>

class QListWidget;

namespace corvelle::app {

class TfmMain;

class LaudoViewAction final : public QObject {
    Q_OBJECT
public:
    explicit LaudoViewAction(TfmMain &w);

    // The exam of the list the operator used last (its current row), else the other list's.
    QString chosenExam() const;
    // Opens the window on the exam's laudo; false when nothing could be shown.
    bool view(const QString &exam);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void bindList(QListWidget *list);
    void showMenu(QListWidget *list, const QPoint &pos);

    TfmMain &m_w;
    QPointer<QListWidget> m_lastList;
};

} // namespace corvelle::app
