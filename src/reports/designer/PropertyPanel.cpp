/*
 * Builds and drives the properties panel: one box of editors for a single selected component and
 * one for the selected band. refresh() runs on each change and selection change of the document.
 * It copies the model into the editors while m_refreshing is set, and edit(), editBand() and the
 * name handler ignore any signal raised while that flag is set. User edits go the other way
 * through edit(), editText() or editBand(). Each wraps one model change in m_doc.change(), and the
 * document's following changed signal runs refresh() again.
 */
#include "reports/designer/PropertyPanel.h"

#include "reports/designer/DesignDocument.h"
#include "reports/designer/DesignerNames.h"
#include "reports/engine/Band.h"
#include "reports/engine/PipelineRegistry.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace corvelle::reports::designer {

using namespace engine;

namespace {
// A length in millimetres with one decimal, from 0 to max (1000 by default), whose arrows step by
// the designer grid kGridMm. Keyboard tracking is off, so valueChanged fires once when typing ends
// rather than on every keystroke. Each firing is its own undoable change.
QDoubleSpinBox *mmBox(QWidget *parent, const QString &name, double max = 1000)
{
    auto *box = new QDoubleSpinBox(parent);
    box->setObjectName(name);
    box->setDecimals(1);
    box->setRange(0, max);
    box->setSingleStep(kGridMm);
    box->setSuffix(QStringLiteral(" mm"));
    box->setKeyboardTracking(false);
    return box;
}

QCheckBox *check(QWidget *parent, const QString &name, const QString &caption)
{
    auto *box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    return box;
}

// Selects text in box, matched without regard to case. A value not in the list, such as a pipeline
// unknown to the registry or a handler no longer offered, is appended so it still shows. An empty
// text that is not found falls back to index 0, which is the blank entry in every combo passed
// here.
void setComboText(QComboBox *box, const QString &text)
{
    int at = box->findText(text, Qt::MatchFixedString);
    if (at < 0 && !text.isEmpty()) {
        box->addItem(text);
        at = box->count() - 1;
    }
    box->setCurrentIndex(std::max(0, at));
}
} // namespace

PropertyPanel::PropertyPanel(DesignDocument &document, const DesignerContext &context, QWidget *parent)
    : QWidget(parent), m_doc(document), m_context(context)
{
    setObjectName(QStringLiteral("propertyPanel"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    // Both boxes are built before the signals are connected and refresh() first runs, so refresh
    // can rely on every editor pointer being set.
    buildComponentBox();
    buildBandBox();
    layout->addWidget(gbComponent);
    layout->addWidget(gbBand);
    layout->addStretch(1);
    connect(&m_doc, &DesignDocument::changed, this, &PropertyPanel::refresh);
    connect(&m_doc, &DesignDocument::selectionChanged, this, &PropertyPanel::refresh);
    refresh();
}

// Each event combo starts with a blank entry meaning no handler, followed by the context's handler
// names sorted without regard to case. The sort works on a copy, so the context's own list keeps
// its order.
QComboBox *PropertyPanel::eventBox(QWidget *parent)
{
    auto *box = new QComboBox(parent);
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box->setMinimumContentsLength(12);
    box->addItem(QString());
    QStringList handlers = m_context.handlers;
    handlers.sort(Qt::CaseInsensitive);
    box->addItems(handlers);
    return box;
}

void PropertyPanel::buildComponentBox()
{
    gbComponent = new QGroupBox(QStringLiteral("Componente"), this);
    auto *form = new QFormLayout(gbComponent);
    form->setRowWrapPolicy(QFormLayout::DontWrapRows);
    lbKind = new QLabel(gbComponent);
    form->addRow(QStringLiteral("Tipo:"), lbKind);
    edName = new QLineEdit(gbComponent);
    edName->setObjectName(QStringLiteral("edName"));
    form->addRow(QStringLiteral("Nome:"), edName);
    edText = new QLineEdit(gbComponent);
    edText->setObjectName(QStringLiteral("edText"));
    form->addRow(QStringLiteral("Texto:"), edText);

    cbPipeline = new QComboBox(gbComponent);
    cbPipeline->setObjectName(QStringLiteral("cbPipeline"));
    cbPipeline->addItem(QString());
    // Without a pipeline registry, only the blank entry is offered here. A component's bound
    // pipeline still shows, because setComboText appends it.
    if (m_context.pipelines) {
        QStringList names;
        for (Pipeline *p : m_context.pipelines->all())
            names << p->name();
        names.sort(Qt::CaseInsensitive);
        cbPipeline->addItems(names);
    }
    form->addRow(QStringLiteral("Fonte de dados:"), cbPipeline);
    cbField = new QComboBox(gbComponent);
    cbField->setObjectName(QStringLiteral("cbField"));
    form->addRow(QStringLiteral("Campo:"), cbField);
    for (QComboBox *box : {cbPipeline, cbField}) {
        box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        box->setMinimumContentsLength(12);
    }

    cbFont = new QFontComboBox(gbComponent);
    cbFont->setObjectName(QStringLiteral("cbFont"));
    cbFont->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cbFont->setMinimumContentsLength(10);
    spFontSize = new QSpinBox(gbComponent);
    spFontSize->setObjectName(QStringLiteral("spFontSize"));
    spFontSize->setRange(1, 200);
    spFontSize->setKeyboardTracking(false);
    auto *fontRow = new QHBoxLayout;
    fontRow->addWidget(cbFont, 1);
    fontRow->addWidget(spFontSize);
    form->addRow(QStringLiteral("Fonte:"), fontRow);
    ckBold = check(gbComponent, QStringLiteral("ckBold"), QStringLiteral("Negrito"));
    ckItalic = check(gbComponent, QStringLiteral("ckItalic"), QStringLiteral("Itálico"));
    ckUnderline = check(gbComponent, QStringLiteral("ckUnderline"), QStringLiteral("Sublinhado"));
    auto *styleRow = new QHBoxLayout;
    for (QCheckBox *b : {ckBold, ckItalic, ckUnderline})
        styleRow->addWidget(b);
    form->addRow(QString(), styleRow);
    edColor = new QLineEdit(gbComponent);
    edColor->setObjectName(QStringLiteral("edColor"));
    edColor->setPlaceholderText(QStringLiteral("#000000"));
    btColor = new QPushButton(QStringLiteral("..."), gbComponent);
    btColor->setObjectName(QStringLiteral("btColor"));
    auto *colorRow = new QHBoxLayout;
    colorRow->addWidget(edColor, 1);
    colorRow->addWidget(btColor);
    form->addRow(QStringLiteral("Cor:"), colorRow);
    cbAlignment = new QComboBox(gbComponent);
    cbAlignment->setObjectName(QStringLiteral("cbAlignment"));
    cbAlignment->addItem(QStringLiteral("Esquerda"), int(Qt::AlignLeft));
    cbAlignment->addItem(QStringLiteral("Centro"), int(Qt::AlignHCenter));
    cbAlignment->addItem(QStringLiteral("Direita"), int(Qt::AlignRight));
    form->addRow(QStringLiteral("Alinhamento:"), cbAlignment);
    ckAutoSize = check(gbComponent, QStringLiteral("ckAutoSize"), QStringLiteral("Tamanho automático"));
    ckStretch = check(gbComponent, QStringLiteral("ckStretch"), QStringLiteral("Esticar"));
    ckWordWrap = check(gbComponent, QStringLiteral("ckWordWrap"), QStringLiteral("Quebra de linha"));
    ckAnchorBottom = check(gbComponent, QStringLiteral("ckAnchorBottom"), QStringLiteral("Ancorar embaixo"));
    ckVisible = check(gbComponent, QStringLiteral("ckVisible"), QStringLiteral("Visível"));
    for (QCheckBox *b : {ckAutoSize, ckStretch, ckWordWrap, ckAnchorBottom, ckVisible})
        form->addRow(QString(), b);
    cbShiftRelativeTo = new QComboBox(gbComponent);
    cbShiftRelativeTo->setObjectName(QStringLiteral("cbShiftRelativeTo"));
    cbShiftRelativeTo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cbShiftRelativeTo->setMinimumContentsLength(12);
    form->addRow(QStringLiteral("Deslocar após:"), cbShiftRelativeTo);
    spLeft = mmBox(gbComponent, QStringLiteral("spLeft"));
    spTop = mmBox(gbComponent, QStringLiteral("spTop"));
    spWidth = mmBox(gbComponent, QStringLiteral("spWidth"));
    spHeight = mmBox(gbComponent, QStringLiteral("spHeight"));
    form->addRow(QStringLiteral("Esquerda:"), spLeft);
    form->addRow(QStringLiteral("Topo:"), spTop);
    form->addRow(QStringLiteral("Largura:"), spWidth);
    form->addRow(QStringLiteral("Altura:"), spHeight);
    for (const QString &event : componentEvents()) {
        QComboBox *box = eventBox(gbComponent);
        box->setObjectName(QStringLiteral("cbEvent_") + event);
        componentEventBoxes[event] = box;
        form->addRow(QStringLiteral("Evento %1:").arg(event), box);
        // event and box are captured by value because the loop variable dies after the loop.
        // Choosing the blank entry binds an empty handler name.
        connect(box, &QComboBox::activated, this, [this, event, box] {
            edit([&](Component &c) { c.bindEvent(event, box->currentText()); });
        });
    }

    connect(edName, &QLineEdit::editingFinished, this, [this] {
        const QString name = edName->text().trimmed();
        const QList<Component *> selected = m_doc.selectedComponents();
        // The edit is ignored while refreshing, when not exactly one component is selected, and
        // when the name is blank or unchanged.
        if (m_refreshing || selected.size() != 1 || name.isEmpty() || name == selected.first()->name())
            return;
        // Names are how layouts, templates and handlers find components: no two alike.
        if (m_doc.report().component(name) || m_doc.report().band(name)) {
            // A name already used by a component or band is rejected, and refresh() puts the
            // current name back into the field.
            refresh();
            return;
        }
        edit([&](Component &c) { c.setName(name); });
        // The selection is set again under the new name, since select() and edit() both find
        // components by name.
        m_doc.select({name});
    });
    connect(edText, &QLineEdit::editingFinished, this, [this] {
        editText([this](TextComponent &t) { t.setText(edText->text()); });
    });
    // Choosing a pipeline only refills the field list. The binding changes when a field is chosen,
    // and that call stores the pipeline too.
    connect(cbPipeline, &QComboBox::activated, this, [this] { fillFields(cbPipeline->currentText()); });
    connect(cbField, &QComboBox::activated, this, [this] {
        const QList<Component *> selected = m_doc.selectedComponents();
        if (m_refreshing || selected.size() != 1)
            return;
        const QString field = cbField->currentText();
        // Choosing the blank field also passes an empty pipeline, so unbinding leaves no pipeline
        // behind.
        m_doc.bindField(selected.first()->name(), field.isEmpty() ? QString() : cbPipeline->currentText(), field);
    });
    connect(cbFont, &QFontComboBox::activated, this, [this] {
        editText([this](TextComponent &t) {
            QFont f = t.font();
            f.setFamily(cbFont->currentFont().family());
            t.setFont(f);
        });
    });
    connect(spFontSize, &QSpinBox::valueChanged, this, [this](int size) {
        editText([size](TextComponent &t) {
            QFont f = t.font();
            f.setPointSize(size);
            t.setFont(f);
        });
    });
    // Each checkbox is paired with the QFont setter it toggles, so one lambda serves bold, italic
    // and underline. setter is re-captured by name because a structured binding cannot be captured
    // directly before C++20.
    const std::pair<QCheckBox *, void (QFont::*)(bool)> styles[] = {
        {ckBold, &QFont::setBold}, {ckItalic, &QFont::setItalic}, {ckUnderline, &QFont::setUnderline}};
    for (const auto &[box, setter] : styles)
        connect(box, &QCheckBox::clicked, this, [this, setter = setter](bool on) {
            editText([&](TextComponent &t) {
                QFont f = t.font();
                (f.*setter)(on);
                t.setFont(f);
            });
        });
    connect(edColor, &QLineEdit::editingFinished, this, [this] {
        // Text that does not parse as a colour is dropped, and refresh() writes the stored colour
        // back into the field.
        const QColor color = QColor::fromString(edColor->text().trimmed());
        if (color.isValid())
            editText([color](TextComponent &t) { t.setColor(color); });
        else
            refresh();
    });
    connect(btColor, &QPushButton::clicked, this, &PropertyPanel::chooseColor);
    connect(cbAlignment, &QComboBox::activated, this, [this] {
        const auto horizontal = Qt::Alignment(cbAlignment->currentData().toInt());
        editText([horizontal](TextComponent &t) {
            // Only the horizontal bits are replaced and the vertical ones are kept:
            // AlignRight|AlignVCenter with Centro chosen becomes AlignHCenter|AlignVCenter.
            t.setAlignment((t.alignment() & ~Qt::AlignHorizontal_Mask) | horizontal);
        });
    });
    connect(ckAutoSize, &QCheckBox::clicked, this, [this](bool on) { editText([on](TextComponent &t) { t.setAutoSize(on); }); });
    connect(ckWordWrap, &QCheckBox::clicked, this, [this](bool on) { editText([on](TextComponent &t) { t.setWordWrap(on); }); });
    // Stretch lives on three component types with no shared setter here, so each is tried in turn.
    // Other kinds make this click change nothing.
    connect(ckStretch, &QCheckBox::clicked, this, [this](bool on) {
        edit([on](Component &c) {
            if (auto *t = dynamic_cast<TextComponent *>(&c))
                t->setStretch(on);
            else if (auto *r = dynamic_cast<RichTextComponent *>(&c))
                r->setStretch(on);
            else if (auto *g = dynamic_cast<RegionComponent *>(&c))
                g->setStretch(on);
        });
    });
    connect(ckAnchorBottom, &QCheckBox::clicked, this, [this](bool on) { edit([on](Component &c) { c.setAnchorBottom(on); }); });
    connect(ckVisible, &QCheckBox::clicked, this, [this](bool on) { edit([on](Component &c) { c.setVisible(on); }); });
    connect(cbShiftRelativeTo, &QComboBox::activated, this, [this] {
        edit([this](Component &c) { c.setShiftRelativeTo(cbShiftRelativeTo->currentText()); });
    });
    // Side codes are 0 left, 1 top, 2 width and 3 height. moveLeft and moveTop keep the size,
    // while setWidth and setHeight keep the top-left corner.
    const std::pair<QDoubleSpinBox *, int> sides[] = {{spLeft, 0}, {spTop, 1}, {spWidth, 2}, {spHeight, 3}};
    for (const auto &[box, side] : sides)
        connect(box, &QDoubleSpinBox::valueChanged, this, [this, side = side](double mm) {
            edit([side, mm](Component &c) {
                QRectF g = c.geometry();
                switch (side) {
                case 0: g.moveLeft(mm); break;
                case 1: g.moveTop(mm); break;
                case 2: g.setWidth(mm); break;
                default: g.setHeight(mm); break;
                }
                c.setGeometry(g);
            });
        });
}

void PropertyPanel::buildBandBox()
{
    gbBand = new QGroupBox(QStringLiteral("Banda"), this);
    auto *form = new QFormLayout(gbBand);
    spBandHeight = mmBox(gbBand, QStringLiteral("spBandHeight"));
    form->addRow(QStringLiteral("Altura:"), spBandHeight);
    ckBandDynamic = check(gbBand, QStringLiteral("ckBandDynamic"), QStringLiteral("Dinâmica (cresce com o conteúdo)"));
    ckBandVisible = check(gbBand, QStringLiteral("ckBandVisible"), QStringLiteral("Visível"));
    form->addRow(QString(), ckBandDynamic);
    form->addRow(QString(), ckBandVisible);
    for (const QString &event : bandEvents()) {
        QComboBox *box = eventBox(gbBand);
        box->setObjectName(QStringLiteral("cbBandEvent_") + event);
        bandEventBoxes[event] = box;
        form->addRow(QStringLiteral("Evento %1:").arg(event), box);
        connect(box, &QComboBox::activated, this, [this, event, box] {
            editBand([&](Band &b) { b.bindEvent(event, box->currentText()); });
        });
    }
    // Like the component boxes, this fires once per finished entry, and each firing is a separate
    // change.
    connect(spBandHeight, &QDoubleSpinBox::valueChanged, this,
            [this](double mm) { editBand([mm](Band &b) { b.setHeightMm(mm); }); });
    connect(ckBandDynamic, &QCheckBox::clicked, this, [this](bool on) { editBand([on](Band &b) { b.setDynamic(on); }); });
    connect(ckBandVisible, &QCheckBox::clicked, this, [this](bool on) { editBand([on](Band &b) { b.setVisible(on); }); });
}

// The selected component is resolved to its name before change() and looked up again inside it.
// apply therefore acts on whatever component bears that name when the change runs, and is skipped
// if none does.
void PropertyPanel::edit(const std::function<void(Component &)> &apply)
{
    const QList<Component *> selected = m_doc.selectedComponents();
    if (m_refreshing || selected.size() != 1)
        return;
    const QString name = selected.first()->name();
    m_doc.change([&] {
        if (Component *c = m_doc.component(name))
            apply(*c);
    });
}

// For components that are not text, apply is not called, so the text-only editors change nothing
// on them.
void PropertyPanel::editText(const std::function<void(TextComponent &)> &apply)
{
    edit([&](Component &c) {
        if (auto *t = dynamic_cast<TextComponent *>(&c))
            apply(*t);
    });
}

// Bails out while refreshing or when the selected index names no band. The index is checked again
// inside the change before apply runs.
void PropertyPanel::editBand(const std::function<void(Band &)> &apply)
{
    if (m_refreshing)
        return;
    const int index = m_doc.selectedBand();
    if (!m_doc.band(index))
        return;
    m_doc.change([&] {
        if (Band *b = m_doc.band(index))
            apply(*b);
    });
}

void PropertyPanel::chooseColor()
{
    const QList<Component *> selected = m_doc.selectedComponents();
    auto *t = selected.size() == 1 ? dynamic_cast<TextComponent *>(selected.first()) : nullptr;
    if (!t)
        return;
    // The dialog opens on the current colour. Cancelling returns an invalid colour, and then
    // nothing is changed.
    const QColor color = QColorDialog::getColor(t->color(), this, QStringLiteral("Cor"));
    if (color.isValid())
        editText([color](TextComponent &text) { text.setColor(color); });
}

// The list starts with a blank entry meaning no field. A missing registry or an unknown pipeline
// leaves only that entry.
void PropertyPanel::fillFields(const QString &pipeline)
{
    const QSignalBlocker block(cbField);
    cbField->clear();
    cbField->addItem(QString());
    if (!m_context.pipelines)
        return;
    if (Pipeline *p = m_context.pipelines->find(pipeline))
        for (const FieldDef &f : p->fields())
            cbField->addItem(f.name);
}

void PropertyPanel::refresh()
{
    // The flag covers the whole copy, so editor signals raised meanwhile are dropped. With several
    // components selected, the component editors are disabled and the title shows the count, e.g.
    // "3 componentes selecionados".
    m_refreshing = true;
    const QList<Component *> selected = m_doc.selectedComponents();
    refreshComponent(selected.size() == 1 ? selected.first() : nullptr);
    gbComponent->setTitle(selected.size() > 1 ? QStringLiteral("%1 componentes selecionados").arg(selected.size())
                                              : QStringLiteral("Componente"));
    refreshBand();
    m_refreshing = false;
}

void PropertyPanel::refreshComponent(Component *c)
{
    // Every child is first enabled for a component; text-only and binding editors are then
    // narrowed below. With nothing selected all stay disabled, and only the kind, name and text
    // are cleared.
    const QList<QWidget *> editors = gbComponent->findChildren<QWidget *>();
    for (QWidget *w : editors)
        w->setEnabled(c != nullptr);
    // These boxes emit valueChanged on setValue, so they are blocked. The checkboxes and combos
    // react only to clicked and activated, which programmatic setters do not emit.
    const QSignalBlocker b1(spFontSize), b2(spLeft), b3(spTop), b4(spWidth), b5(spHeight);
    if (!c) {
        lbKind->clear();
        edName->clear();
        edText->clear();
        return;
    }
    auto *t = dynamic_cast<TextComponent *>(c);
    lbKind->setText(componentKindCaption(c->kind()));
    edName->setText(c->name());
    edText->setText(t ? t->text() : QString());
    // fillFields must run between the two calls, so cbField holds the bound pipeline's fields
    // before its value is picked.
    setComboText(cbPipeline, c->binding().pipeline);
    fillFields(c->binding().pipeline);
    setComboText(cbField, c->binding().field);
    // Only data-aware components and labels may be bound. Other kinds keep their binding shown but
    // disabled.
    const bool bindable = c->isDataAware() || c->kind() == ComponentKind::Label;
    cbPipeline->setEnabled(bindable);
    cbField->setEnabled(bindable);
    for (QWidget *w : std::initializer_list<QWidget *>{edText, cbFont, spFontSize, ckBold, ckItalic, ckUnderline, edColor,
                                                       btColor, cbAlignment, ckAutoSize, ckWordWrap})
        w->setEnabled(t != nullptr);
    if (t) {
        cbFont->setCurrentFont(t->font());
        spFontSize->setValue(std::max(1, t->font().pointSize()));
        ckBold->setChecked(t->font().bold());
        ckItalic->setChecked(t->font().italic());
        ckUnderline->setChecked(t->font().underline());
        edColor->setText(t->color().name());
        const int h = int(t->alignment() & Qt::AlignHorizontal_Mask);
        // The item is chosen from the horizontal bits alone. A value with no matching item falls
        // back to index 0, Esquerda.
        cbAlignment->setCurrentIndex(std::max(0, cbAlignment->findData(h == int(Qt::AlignCenter) ? int(Qt::AlignHCenter) : h)));
        ckAutoSize->setChecked(t->autoSize());
        ckWordWrap->setChecked(t->wordWrap());
        ckStretch->setChecked(t->stretch());
    } else if (auto *r = dynamic_cast<RichTextComponent *>(c)) {
        ckStretch->setChecked(r->stretch());
    } else if (auto *g = dynamic_cast<RegionComponent *>(c)) {
        ckStretch->setChecked(g->stretch());
    }
    ckAnchorBottom->setChecked(c->anchorBottom());
    ckVisible->setChecked(c->isVisible());
    // Offers a blank entry for none, then the other components of the same band. A stored name
    // that is not among them is still added by setComboText.
    cbShiftRelativeTo->clear();
    cbShiftRelativeTo->addItem(QString());
    if (Band *band = m_doc.band(m_doc.bandOf(c->name())))
        for (const auto &other : band->components())
            if (other.get() != c)
                cbShiftRelativeTo->addItem(other->name());
    setComboText(cbShiftRelativeTo, c->shiftRelativeTo());
    const QRectF g = c->geometry();
    spLeft->setValue(g.left());
    spTop->setValue(g.top());
    spWidth->setValue(g.width());
    spHeight->setValue(g.height());
    for (const auto &[event, box] : componentEventBoxes)
        setComboText(box, c->handlerFor(event));
}

void PropertyPanel::refreshBand()
{
    // When selectedBand() names no band, the band editors are disabled and keep their previous
    // values.
    Band *band = m_doc.band(m_doc.selectedBand());
    for (QWidget *w : gbBand->findChildren<QWidget *>())
        w->setEnabled(band != nullptr);
    gbBand->setTitle(band ? QStringLiteral("Banda - ") + bandCaptionText(*band) : QStringLiteral("Banda"));
    if (!band)
        return;
    // Only the height box emits on a programmatic setValue. The checkboxes and event combos react
    // to clicked and activated, which these setters do not raise.
    const QSignalBlocker block(spBandHeight);
    spBandHeight->setValue(band->heightMm());
    ckBandDynamic->setChecked(band->isDynamic());
    ckBandVisible->setChecked(band->isVisible());
    for (const auto &[event, box] : bandEventBoxes)
        setComboText(box, band->handlerFor(event));
}

} // namespace corvelle::reports::designer
