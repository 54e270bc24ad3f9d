/*
 * Maps band and component kinds to the Portuguese captions shown in the designer and builds the
 * text of a band's caption strip. It also lists the events that can be bound and the palette's
 * kinds, each in a fixed order.
 */
#include "reports/designer/DesignerNames.h"

namespace corvelle::reports::designer {

using namespace engine;

QString bandKindCaption(BandKind kind)
{
    switch (kind) {
    case BandKind::Title: return QStringLiteral("Título");
    case BandKind::PageHeader: return QStringLiteral("Cabeçalho");
    case BandKind::ColumnHeader: return QStringLiteral("Cabeçalho de coluna");
    case BandKind::Detail: return QStringLiteral("Detalhe");
    case BandKind::ColumnFooter: return QStringLiteral("Rodapé de coluna");
    case BandKind::PageFooter: return QStringLiteral("Rodapé");
    case BandKind::Summary: return QStringLiteral("Sumário");
    case BandKind::GroupHeader: return QStringLiteral("Cabeçalho de grupo");
    case BandKind::GroupFooter: return QStringLiteral("Rodapé de grupo");
    }
    // A value that no case names gives an empty caption.
    return {};
}

QString bandCaptionText(const Band &band)
{
    const QString kind = bandKindCaption(band.kind());
    // A band with no name shows only its kind caption, without the colon.
    return band.name().isEmpty() ? kind : kind + QStringLiteral(": ") + band.name();
}

QString componentKindCaption(ComponentKind kind)
{
    switch (kind) {
    case ComponentKind::Label: return QStringLiteral("Rótulo");
    case ComponentKind::DBText: return QStringLiteral("Campo");
    case ComponentKind::Memo: return QStringLiteral("Memo");
    case ComponentKind::DBMemo: return QStringLiteral("Memo de campo");
    case ComponentKind::RichText: return QStringLiteral("Texto rico");
    case ComponentKind::DBRichText: return QStringLiteral("Texto rico de campo");
    case ComponentKind::Image: return QStringLiteral("Imagem");
    case ComponentKind::DBImage: return QStringLiteral("Imagem de campo");
    case ComponentKind::Line: return QStringLiteral("Linha");
    case ComponentKind::Shape: return QStringLiteral("Forma");
    case ComponentKind::Region: return QStringLiteral("Região");
    case ComponentKind::SubReport: return QStringLiteral("Sub-relatório");
    case ComponentKind::SystemVariable: return QStringLiteral("Variável do sistema");
    case ComponentKind::BarCode: return QStringLiteral("Código de barras");
    }
    return {};
}

QStringList componentEvents()
{
    // Components offer BeforePrint and OnPrint; bands offer BeforeGenerate first, then BeforePrint
    // and AfterPrint.
    return {events::BeforePrint, events::OnPrint};
}

QStringList bandEvents()
{
    return {events::BeforeGenerate, events::BeforePrint, events::AfterPrint};
}

const std::vector<ComponentKind> &paletteKinds()
{
    // Built once on the first call and shared afterwards. The order differs from the caption
    // switch above: BarCode comes before SystemVariable, and SubReport is last.
    static const std::vector<ComponentKind> kinds{
        ComponentKind::Label,  ComponentKind::DBText,   ComponentKind::Memo,     ComponentKind::DBMemo,
        ComponentKind::RichText, ComponentKind::DBRichText, ComponentKind::Image, ComponentKind::DBImage,
        ComponentKind::Line,   ComponentKind::Shape,    ComponentKind::Region,   ComponentKind::BarCode,
        ComponentKind::SystemVariable, ComponentKind::SubReport};
    return kinds;
}

} // namespace corvelle::reports::designer
