#pragma once
// What bands, components and reports share: a component name (the one layouts and templates
// bind), a user name (the one scripts use), visibility, and events bound to handler names.
#include <QMap>
#include <QString>

namespace corvelle::reports::engine {

namespace events {
inline const QString BeforeGenerate = QStringLiteral("beforeGenerate");
inline const QString BeforePrint = QStringLiteral("beforePrint");
inline const QString AfterPrint = QStringLiteral("afterPrint");
inline const QString OnPrint = QStringLiteral("onPrint"); // a component, as it prints
inline const QString PrintDialogClose = QStringLiteral("printDialogClose");
inline const QString PreviewFormCreate = QStringLiteral("previewFormCreate");
} // namespace events

class ReportObject {
public:
    virtual ~ReportObject() = default;

    QString name() const { return m_name; }
    void setName(const QString &name) { m_name = name; }
    // The user name defaults to the component name.
    QString userName() const { return m_userName.isEmpty() ? m_name : m_userName; }
    QString storedUserName() const { return m_userName; }
    void setUserName(const QString &userName) { m_userName = userName; }
    bool isNamed(const QString &n) const
    {
        return !n.isEmpty()
            && (m_name.compare(n, Qt::CaseInsensitive) == 0 || userName().compare(n, Qt::CaseInsensitive) == 0);
    }

    bool isVisible() const { return m_visible; }
    void setVisible(bool visible) { m_visible = visible; }

    // Event name -> handler name.
    const QMap<QString, QString> &eventBindings() const { return m_events; }
    QString handlerFor(const QString &event) const { return m_events.value(event); }
    void bindEvent(const QString &event, const QString &handler)
    {
        if (handler.isEmpty())
            m_events.remove(event);
        else
            m_events.insert(event, handler);
    }

private:
    QString m_name;
    QString m_userName;
    bool m_visible = true;
    QMap<QString, QString> m_events;
};

} // namespace corvelle::reports::engine
