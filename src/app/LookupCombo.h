#pragma once
// The lookup combo the filter panel is built from: a drop-down that lists the rows of a query
// in a few columns, shows the first column in its field, completes typed text against that
// column as the operator types, and yields the key column's value of the row it names.
#include <QComboBox>
#include <QString>
#include <vector>

class QStandardItemModel;
class QTableView;

namespace corvelle::db { class Dataset; }

namespace corvelle::app {

struct LookupColumn {
    QString field;
    int width = 10; // in characters of the control's font
};

class LookupCombo : public QComboBox {
    Q_OBJECT
public:
    // The item data role holding each row's key.
    static constexpr int KeyRole = Qt::UserRole;

    explicit LookupCombo(QWidget *parent = nullptr);

    // The query the rows come from, the columns listed (the first one is shown and matched)
    // and the column whose value the combo yields.
    void setLookupTable(db::Dataset *table, std::vector<LookupColumn> columns, QString keyField);
    db::Dataset *lookupTable() const { return m_table; }
    const std::vector<LookupColumn> &columns() const { return m_columns; }
    QString keyField() const { return m_keyField; }

    // Lists the lookup table's rows again (none while it is closed); the shown text stays.
    void refresh();
    int rowCount() const;

    // The key column's value of the row the shown text names exactly, or an empty text when
    // the text names no row (nothing chosen, or typed text that matches nothing). Each row's
    // key is also its item data (Qt::UserRole), where the search reads it.
    QString lookupValue() const;
    // Shows the row whose key is value; an unknown key empties the field.
    void setLookupValue(const QString &value);

    // The shown text; setting it does not search the list.
    QString text() const { return currentText(); }
    void setText(const QString &text);

signals:
    void lookupValueChanged(const QString &value);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showPopup() override;

private:
    void typed(const QString &text);
    int rowNamedBy(const QString &text) const;
    void announce();

    db::Dataset *m_table = nullptr;
    std::vector<LookupColumn> m_columns;
    QString m_keyField;
    QStandardItemModel *m_model;
    QTableView *m_view;
    bool m_deleting = false;
    bool m_settling = false; // the text and the row are being changed together
    QString m_lastValue;
};

} // namespace corvelle::app
