/*
 * Runs a tax guide screen from the keys typed to the printed form, for the GPS, DARF and GRCS
 * layouts. Leaving the competence proposes a tax and a due date; leaving the payment date builds
 * FFiltro, has the guide manager calculate and shows the first guide. The guides live in the
 * manager: the fields, the navigation and the report read them through Guias, and FAtual is the
 * index shown, -1 for none. Printing saves the guides through the manager before the base class
 * outputs them. The manager comes from the derived screen's SetCriaDaoFactory, called in
 * FormCreate, and nothing can be calculated before that.
 */
#include "platform/screens/paycontrols/TfrProcesso_Imposto_Padrao.h"

#include <algorithm>

#include "platform/core/CpfCnpj.h"
#include "platform/core/Error.h"
#include "platform/core/TReferencia_VEK.h"
#include "platform/db/DbRows.h"
#include "platform/paycontrols/guias/TGuiasEmitidasMGR.h"
#include "platform/paycontrols/guias/TImpostoMGR.h"
#include "platform/report/Report.h"
#include "platform/report/ReportDataset.h"
#include "platform/ui/TEdit_Competencia_VEK.h"
#include "platform/ui/TEdit_Numerico_Padrao_VEK.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TSpeedButton.h"
#include "platform/ui/TStatusBar.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols/TInconsistencias_VEK.h"

namespace pm {
namespace {

// The 13th salary uses month 13, which is no calendar month, so it is written by hand: 202413
// gives 2024 from the division and 13 from the remainder, hence "13/2024".
std::string Competencia(const TGuiaEmitida& g) {
    if (g.referencia % 100 == 13) return "13/" + std::to_string(g.referencia / 100);
    return TReferencia_VEK(g.referencia).GetParseToStr(FmtMonthYear);
}

// An empty date prints as a blank box.
std::string Data(const TDateTime_VEK& d) { return d.IsEmpty() ? std::string() : d.GetParseToStr(FmtDate); }

// A box of the printed form. `campo` names a column of the frxDBGuias dataset, so it has to match
// one of those MontaRelatorio creates.
struct CampoGuia {
    const char* rotulo;
    const char* campo;  // "" for a box the form leaves blank
};

// The right-hand column of a guide: its boxes one under the other over the form's 92 mm, each
// with its label on top and its value aligned right from the part `valorEm` of the width on; the label
// takes the part `rotulo`.
template <size_t N>
void DesenhaCampos(report::ReportBand& b, double esquerda, double direita, const CampoGuia (&campos)[N], double rotulo, double valorEm,
                   const report::ReportFont& fonteRotulo, const report::ReportFont& fonteValor) {
    double y = 0;
    // The boxes share the height equally: nine of them take about 10.2 mm each. The 92.0 keeps the
    // division in floating point.
    const double altura = 92.0 / N;
    for (const auto& c : campos) {
        // `esquerda` is the x where the column starts, while `direita` is the column's width, not
        // a position.
        b.AddRect(esquerda, y, direita, altura);
        b.AddText(esquerda + 1, y + 0.5, direita * rotulo, 4, c.rotulo, report::ReportAlign::Left, fonteRotulo);
        // The value's width reuses `rotulo`, so `rotulo` and `valorEm` should add up to 1: with
        // 0.55 and 0.45 the value starts at 45% of the column and ends 1 mm before its right edge.
        // A smaller sum leaves a wider gap, a larger one runs past the box.
        if (*c.campo != '\0')
            b.AddText(esquerda + direita * valorEm, y + 3, direita * rotulo - 1, 6, std::string("[frxDBGuias.") + c.campo + "]",
                      report::ReportAlign::Right, fonteValor);
        y += altura;
    }
}

}  // namespace

// The layout picks the tax search and the captions here and the drawing in MontaRelatorio; the
// derived bases differ in nothing but the layout they pass.
TfrProcesso_Imposto_Padrao::TfrProcesso_Imposto_Padrao(TComponent* owner, TLayoutGuia layout)
    : TfrRelatorio_Empresa_Padrao(owner), layout_(layout) {
    auto rotulo = [this](const char* nome, const char* texto) {
        TLabel* l = Add<TLabel>(nome);
        l->SetCaption(texto);
        return l;
    };
    lbCODIMP = rotulo("lbCODIMP", "Imposto:");
    edCODIMP = Add<TEdit_Codigo_Search_VEK>("edCODIMP");
    // The GPS and the DARF take the taxes of their own document; the union guides those the office
    // registered.
    edCODIMP->SetPesquisa(layout == TLayoutGuia::GPS    ? TImpostoMGR::Visao(TDocumentoImposto::GPS)
                          : layout == TLayoutGuia::DARF ? TImpostoMGR::Visao(TDocumentoImposto::DARF)
                                                        : TImpostoMGR::kTable,
                          "BDCODIMP", "BDDESCIMP");
    edCODIMP->SetConsulta("TfrConsultaImpostos");
    edCODIMP->SetMaxLength(6);
    lbReferencia = rotulo("lbReferencia", "Referência:");
    edReferencia = Add<TEdit_Competencia_VEK>("edReferencia");
    // The exit events drive the screen: this one proposes, and that of dtPgto calculates.
    edReferencia->OnExit = Method(this, &TfrProcesso_Imposto_Padrao::edReferenciaExit);
    lbPgto = rotulo("lbPgto", "Data de pagamento:");
    dtPgto = Add<TEdit_Date_Padrao_VEK>("dtPgto");
    dtPgto->OnEnter = Method(this, &TfrProcesso_Imposto_Padrao::dtPgtoEnter);
    dtPgto->OnExit = Method(this, &TfrProcesso_Imposto_Padrao::dtPgtoExit);
    lbVencimento = rotulo("lbVencimento", "Vencimento:");
    // Disabled below like the other result fields. A screen that enables it again makes the due
    // date the issuer's, and PropoeGuia and LimpaGuia read Enabled() to know whether they may
    // touch it.
    dtVencimento = Add<TEdit_Date_Padrao_VEK>("dtVencimento");
    rotulo("lbCodRec", layout == TLayoutGuia::DARF ? "Código da receita:" : "Código de pagamento:");
    edCodRec = Add<TEdit>("edCodRec");
    rotulo("lbPeriodo", layout == TLayoutGuia::DARF ? "Período de apuração:" : "Competência:");
    dtPeriodo = Add<TEdit_Competencia_VEK>("dtPeriodo");
    rotulo("lbIdentificador", "Identificador:");
    edIdentificador = Add<TEdit>("edIdentificador");
    rotulo("lbValor", layout == TLayoutGuia::GPS ? "Valor do INSS:" : "Valor do principal:");
    edValor = Add<TEdit_Numerico_Padrao_VEK>("edValor");
    rotulo("lbOutrasEntidades", "Valor de outras entidades:");
    edOutrasEntidades = Add<TEdit_Numerico_Padrao_VEK>("edOutrasEntidades");
    rotulo("lbMultaJuros", "Multa e juros:");
    edMultaJuros = Add<TEdit_Numerico_Padrao_VEK>("edMultaJuros");
    rotulo("lbTotal", "Total:");
    edTotal = Add<TEdit_Numerico_Padrao_VEK>("edTotal");
    rotulo("lbObsImp", "Observação:");
    edObsImp = Add<TEdit>("edObsImp");
    // The guide shown is the managers': the fields only show it.
    for (TEdit* e : std::initializer_list<TEdit*>{dtVencimento, edCodRec, dtPeriodo, edIdentificador, edValor, edOutrasEntidades,
                                                  edMultaJuros, edTotal, edObsImp})
        e->SetEnabled(false);
    spPrimeiro = Add<TSpeedButton>("spPrimeiro");
    spAnterior = Add<TSpeedButton>("spAnterior");
    spProximo = Add<TSpeedButton>("spProximo");
    spUltimo = Add<TSpeedButton>("spUltimo");
    for (auto [botao, dica] : {std::pair{spPrimeiro, "Primeira guia"}, {spAnterior, "Guia anterior"}, {spProximo, "Próxima guia"},
                               {spUltimo, "Última guia"}}) {
        botao->SetHint(dica);
        // MostraGuia enables the buttons once there is more than one guide to move between.
        botao->SetEnabled(false);
    }
    spPrimeiro->OnClick = [this](TObject*) { Navega(0); };
    // FAtual is read at the click, not when the handler is set. Navega ignores an index out of
    // range, such as the -1 that the last-guide button computes when there are no guides.
    spAnterior->OnClick = [this](TObject*) { Navega(FAtual - 1); };
    spProximo->OnClick = [this](TObject*) { Navega(FAtual + 1); };
    spUltimo->OnClick = [this](TObject*) { Navega(static_cast<int>(Guias().size()) - 1); };
    sbRelatorio = Add<TStatusBar>("sbRelatorio");
    // Panel 0 tells how many guides were calculated, panel 1 which of them is shown.
    sbRelatorio->AddPanel(300);
    sbRelatorio->AddPanel(200);
    Inconsistencias = Create<TInconsistencias_VEK>(this);
    Inconsistencias->SetName("Inconsistencias");
}

// Defined in this unit, where the owned types are included in full, because a unique_ptr needs the
// complete type to destroy its object.
TfrProcesso_Imposto_Padrao::~TfrProcesso_Imposto_Padrao() = default;

void TfrProcesso_Imposto_Padrao::FormCreate() {
    TfrRelatorio_Empresa_Padrao::FormCreate();
    // The derived screen has to set FDaoImposto in this call. The test after it makes a screen
    // that does not fail on creation, with its class name in the message, rather than at the first
    // calculation.
    SetCriaDaoFactory();
    if (!FDaoImposto) throw Error(std::string(ClassName()) + ": a tela não criou o seu gerenciador de guias");
}

TGuiasEmitidasMGR& TfrProcesso_Imposto_Padrao::DaoImposto() {
    if (!FDaoImposto) throw Error("o gerenciador de guias ainda não foi criado");
    return *FDaoImposto;
}

// Unlike DaoImposto, this does not throw without a manager: it returns a static empty list, so the
// display and navigation code can ask for the guides at any time and still get a valid reference.
const std::vector<TGuiaEmitida>& TfrProcesso_Imposto_Padrao::Guias() const {
    static const std::vector<TGuiaEmitida> nenhuma;
    return FDaoImposto ? FDaoImposto->Guias() : nenhuma;
}

// Returns the competence as a year-month number, or 0 when the field is empty or invalid. Callers
// take 0 as "no competence", so both cases need just one test.
int TfrProcesso_Imposto_Padrao::CompetenciaValida() {
    if (edReferencia->IsEmpty() || !edReferencia->ValidaData()) return 0;
    return edReferencia->GetData_AnoMesBD();
}

void TfrProcesso_Imposto_Padrao::edReferenciaExit(TObject*) {
    if (edReferencia->GetExitAcima()) return;
    // An empty competence is no error on leaving the field; it goes on to PropoeGuia, which does
    // nothing without one.
    if (!edReferencia->IsEmpty() && !edReferencia->ValidaData()) {
        AvisaGuia("Competência inválida!");
        // An unattended run gets the message in its list and no change of focus.
        if (!FProcessoRoboSemDlg && edReferencia->CanFocus()) edReferencia->SetFocus();
        return;
    }
    PropoeGuia();
}

// A tax typed stays as typed; a due date the issuer may type is his.
void TfrProcesso_Imposto_Padrao::PropoeGuia() {
    const int empresa = EmpresaInformada(), competencia = CompetenciaValida();
    if (empresa <= 0 || competencia == 0) return;
    if (!edCODIMP->ValorInformado()) {
        // A proposal of 0 or less means there is none, and the field stays empty.
        if (const int imposto = ImpostoProposto(empresa, competencia); imposto > 0) {
            edCODIMP->Vale(imposto);
            // The code was set by the program, so its description is refreshed explicitly.
            edCODIMP->AtualizaDescricao();
        }
    }
    if (!dtVencimento->Enabled()) {
        const TDateTime_VEK vencimento = VencimentoProposto(empresa, competencia);
        if (!vencimento.IsEmpty()) dtVencimento->SetData(vencimento);
    }
}

void TfrProcesso_Imposto_Padrao::dtPgtoEnter(TObject*) {}

void TfrProcesso_Imposto_Padrao::dtPgtoExit(TObject*) {
    if (dtPgto->GetExitAcima()) return;
    // Cleared before the checks, so a refused competence or date does not leave the earlier
    // guide's values on the screen.
    LimpaGuia();
    if (CompetenciaValida() == 0) {
        AvisaGuia("Informe a competência da guia!");
        if (!FProcessoRoboSemDlg && edReferencia->CanFocus()) edReferencia->SetFocus();
        return;
    }
    // The payment date is optional: empty passes and leaves the filter without one, while a date
    // typed wrongly stops here.
    if (!dtPgto->IsEmpty() && !dtPgto->ValidaData()) {
        AvisaGuia("Data de pagamento inválida!");
        if (!FProcessoRoboSemDlg && dtPgto->CanFocus()) dtPgto->SetFocus();
        return;
    }
    // Calcular reads FFiltro, so the filter is rebuilt from the fields immediately before each
    // calculation.
    SetFiltroImposto();
    pExecuteProcessoNovo();
}

// Starts from an empty filter so that nothing of the run before survives. An override that adds
// keys must call this first and set its own afterwards.
void TfrProcesso_Imposto_Padrao::SetFiltroImposto() {
    FFiltro = {};
    FFiltro.empresas = GetListEmpresas();
    FFiltro.referencia = CompetenciaValida();
    FFiltro.codigoImposto = edCODIMP->ValorInteger();
    if (!dtPgto->IsEmpty() && dtPgto->ValidaData()) FFiltro.pagamento = dtPgto->GetData();
}

void TfrProcesso_Imposto_Padrao::pExecuteProcessoNovo() {
    // Emptied first, so the list opened at the end holds the messages of this calculation alone.
    Inconsistencias->Clear();
    const auto& guias = DaoImposto().Calcular(FFiltro);
    for (const std::string& texto : DaoImposto().Inconsistencias()) Inconsistencias->Add_Atencao(texto);
    sbRelatorio->Panels(0).text = std::to_string(guias.size()) + " guia(s) calculada(s)";
    // Nothing to issue for the competence is why the run issues nothing, not a mere note.
    if (guias.empty()) Inconsistencias->Add_Atencao("Não há guias para a competência informada.");
    // Index -1 shows no guide: the fields are cleared and the navigation buttons disabled.
    MostraGuia(guias.empty() ? -1 : 0);
    SetStateButton(!guias.empty());
    // With no guides the list has at least the message added above, so an empty result is always
    // reported.
    if (Inconsistencias->Count() > 0) Inconsistencias->Execute();
}

// Sends a warning where it will be read: to the report's inconsistency list in an unattended run,
// where no dialog may open, and to a message on the screen otherwise.
void TfrProcesso_Imposto_Padrao::AvisaGuia(const std::string& texto) {
    if (FProcessoRoboSemDlg)
        Inconsistencias_Padrao_Rel->Add_Atencao(texto);
    else
        Avisa(texto);
}

// Opens a gap in the tab order just before dtPgto and puts the given controls in it, in the order
// passed. With dtPgto at 5 and two controls, whatever stood at 5 or later moves up by 2, dtPgto
// itself goes to 7, and the controls take 5 and 6.
void TfrProcesso_Imposto_Padrao::AntesDoPagamento(std::initializer_list<TWinControl*> controles) {
    // Read before the shift, because dtPgto is one of the controls moved. The given controls are
    // left out of the shift since they get their final places at the end.
    const int ordem = dtPgto->TabOrder();
    const int n = static_cast<int>(controles.size());
    auto proprio = [&](const TWinControl* c) { return std::find(controles.begin(), controles.end(), c) != controles.end(); };
    if (dtPgto->Parent() != nullptr)
        for (TWinControl* c : dtPgto->Parent()->TabChildren())
            if (c->TabOrder() >= ordem && !proprio(c)) c->SetTabOrder(c->TabOrder() + n);
    int i = 0;
    for (TWinControl* c : controles) c->SetTabOrder(ordem + i++);
}

void TfrProcesso_Imposto_Padrao::LimpaGuia() {
    // A due date the kind lets the issuer type is his, not the guide's shown.
    if (!dtVencimento->Enabled()) dtVencimento->Clear();
    for (TEdit* e : std::initializer_list<TEdit*>{edCodRec, dtPeriodo, edIdentificador, edValor, edOutrasEntidades, edMultaJuros,
                                                  edTotal, edObsImp})
        e->Clear();
}

void TfrProcesso_Imposto_Padrao::MostraGuia(int indice) {
    LimpaGuia();
    const auto& guias = Guias();
    // An index outside the list becomes -1, so the rest of the screen can trust FAtual to be a
    // valid guide or none.
    FAtual = indice >= 0 && indice < static_cast<int>(guias.size()) ? indice : -1;
    const bool varias = guias.size() > 1;
    // Backward needs a guide before the current one, forward one after it. Of three guides, index
    // 0 enables just next and last, index 1 all four, and index 2 just first and previous.
    spPrimeiro->SetEnabled(varias && FAtual > 0);
    spAnterior->SetEnabled(varias && FAtual > 0);
    spProximo->SetEnabled(varias && FAtual + 1 < static_cast<int>(guias.size()));
    spUltimo->SetEnabled(varias && FAtual + 1 < static_cast<int>(guias.size()));
    // Without a guide the fields stay as LimpaGuia left them.
    if (FAtual < 0) return;
    const TGuiaEmitida& g = guias[FAtual];
    dtVencimento->SetData(g.vencimento);
    edCodRec->SetText(g.codigoReceita);
    dtPeriodo->SetData(g.periodo);
    // The document mask is applied only to an identifier that exists.
    edIdentificador->SetText(g.identificador.empty() ? std::string() : MaskDocument(g.identificador));
    edValor->SetValor(g.valor);
    edOutrasEntidades->SetValor(g.outrasEntidades);
    edMultaJuros->SetValor(g.multaJuros);
    edTotal->SetValor(g.total);
    // The notes are added to a copy, each preceded by a space when there is text before it. They
    // are for the screen: the report prints the guide's own `observacao`.
    std::string obs = g.observacao;
    if (g.acumulado > Currency()) obs += (obs.empty() ? "" : " ") + std::string("Inclui ") + g.acumulado.ToString() + " de competências anteriores.";
    if (g.abaixoMinimo) obs += (obs.empty() ? "" : " ") + std::string("Valor menor que o mínimo: será somado à próxima guia.");
    edObsImp->SetText(obs);
    // The position is shown counted from 1: index 0 of three guides reads "Guia 1 de 3".
    sbRelatorio->Panels(1).text = "Guia " + std::to_string(FAtual + 1) + " de " + std::to_string(guias.size());
}

void TfrProcesso_Imposto_Padrao::Navega(int indice) {
    if (indice >= 0 && indice < static_cast<int>(Guias().size())) MostraGuia(indice);
}

std::string TfrProcesso_Imposto_Padrao::getTituloRelatorio() const { return Caption(); }

// Printing issues the guides: they are kept before they are drawn, so a printed guide is always on
// record; the small ones are kept for the next competence and not printed.
void TfrProcesso_Imposto_Padrao::spPreviaImpressaoClick(TObject* sender) {
    // Guides not computed yet (the payment date was not left) are computed as leaving it does.
    if (Guias().empty() && CompetenciaValida() != 0) dtPgtoExit(dtPgto);
    // True once at least one guide reaches the minimum, that is, when there is something to print.
    bool paga = false;
    for (const TGuiaEmitida& g : Guias()) paga = paga || !g.abaixoMinimo;
    if (Guias().empty() || !paga) {
        // Guides that are all below the minimum are still saved, since their amounts have to be on
        // record to be carried into a later guide.
        if (!Guias().empty()) DaoImposto().Gravar();
        constexpr const char* kSemDados = "Não há dados a serem impressos!";
        // Attended, a dialog says there is nothing to print. Unattended, the reason goes to the
        // list: the small guides were saved without printing, or the competence is missing.
        if (!FProcessoRoboSemDlg)
            Informa(kSemDados);
        else if (!Guias().empty())
            AvisaGuia(kSemDados);
        else if (CompetenciaValida() == 0)
            AvisaGuia("Informe a competência da guia!");
        // else the calculation's list just said there is no guide
        return;
    }
    // Saving comes before the output: if it throws, nothing is printed.
    DaoImposto().Gravar();
    // A file name set for the screen wins; otherwise one is made from the company, the class name
    // and the competence.
    setExportFileName(GetNomeArquivoPDF().empty() ? NomeExportacao(EmpresaInformada(), ClassName(), edReferencia->GetData_MesAno())
                                                  : GetNomeArquivoPDF());
    TfrRelatorio_Empresa_Padrao::spPreviaImpressaoClick(sender);
    // Unattended, what the output left goes where the run reads it.
    MostraResultadoSaida(FProcessoRoboSemDlg ? *Inconsistencias_Padrao_Rel : *Inconsistencias);
}

void TfrProcesso_Imposto_Padrao::MontaRelatorio(report::Report& r) {
    DbRows linhas;
    // The order of these names is the order of the values pushed for each guide below. A column
    // added, removed or moved here needs the same change there, or the values land under the wrong
    // names.
    for (const char* c : {"BDCODEMP", "BDNOMEMP", "BDIDENTIFICADOR", "BDCODREC", "BDREFERENCIA", "BDPERIODO", "BDVENCIMENTO",
                          "BDVALOR", "BDVLROUTENTIDADE", "BDVLRMULTAJUROS", "BDTOTAL", "BDOBSERVACAO", "BDCHAVEDARF"}) {
        DbColumn& coluna = linhas.columns.emplace_back();
        coluna.name = c;
        // The amounts go formatted as the form prints them; the codes as numbers.
        const bool codigo = coluna.name == "BDCODEMP" || coluna.name == "BDCHAVEDARF";
        coluna.type = codigo ? DbType::Integer : DbType::Varchar;
        coluna.length = codigo ? 0 : 600;
    }
    for (const TGuiaEmitida& g : Guias()) {
        // Guides below the minimum are saved but get no row, so they don't appear on paper.
        if (g.abaixoMinimo) continue;
        linhas.rows.push_back({DbValue(g.empresa), DbValue(DaoImposto().NomeEmpresa(g.empresa, g.referencia)),
                               DbValue(g.identificador.empty() ? std::string() : MaskDocument(g.identificador)),
                               DbValue(g.codigoReceita), DbValue(Competencia(g)), DbValue(Data(g.periodo)), DbValue(Data(g.vencimento)),
                               DbValue(g.valor.ToString()), DbValue(g.outrasEntidades.ToString()), DbValue(g.multaJuros.ToString()),
                               DbValue(g.total.ToString()), DbValue(g.observacao), DbValue(g.chaveDarf)});
    }
    // Held in a member so that the dataset outlives this method. Its name is the one the
    // "[frxDBGuias...]" expressions and the master band refer to, so the three must change
    // together.
    dados_ = std::make_unique<report::ReportDataset>("frxDBGuias");
    dados_->Load(std::move(linhas));
    r.AddDataset(*dados_);
    r.master.dataset = "frxDBGuias";
    // The printable width: the page less its two side margins.
    const double largura = r.page.width - r.page.left - r.page.right;
    // The test is for the DARF alone, so the GRCS layout is also drawn by DesenhaGPS, which
    // changes the title for it.
    if (layout_ == TLayoutGuia::DARF)
        DesenhaDARF(r, largura);
    else
        DesenhaGPS(r, largura);
}

// The GPS as the social-security form lays it out: the payer on the left, fields 3 to 11 on the right.
void TfrProcesso_Imposto_Padrao::DesenhaGPS(report::Report& r, double largura) {
    report::ReportBand& b = r.master.band;
    // The form's frame is 92 high, so a band of 100 leaves 8 between one guide and the next.
    b.height = 100;
    const report::ReportFont rotulo{"DejaVu Sans", 6}, valor{"DejaVu Sans", 9, true};
    // The left column takes 55% of the width and the right one the remainder: a width of 190 gives
    // 104.5 and 85.5.
    const double esquerda = largura * 0.55, direita = largura - esquerda;
    b.AddRect(0, 0, largura, 92);
    b.AddText(2, 2, esquerda - 4, 6,
              layout_ == TLayoutGuia::GRCS ? "GUIA DE RECOLHIMENTO DA CONTRIBUIÇÃO SINDICAL" : "GUIA DA PREVIDÊNCIA SOCIAL - GPS",
              report::ReportAlign::Left, {"DejaVu Sans", 10, true});
    // The left boxes stack without gaps down to the frame's bottom: 12 + 40 = 52, 52 + 12 = 64, 64
    // + 28 = 92. Changing one height means moving those under it.
    b.AddRect(0, 12, esquerda, 40);
    b.AddText(2, 13, esquerda - 4, 4, "1 - NOME OU RAZÃO SOCIAL / FONE / ENDEREÇO", report::ReportAlign::Left, rotulo);
    b.AddText(2, 18, esquerda - 4, 5, "[frxDBGuias.BDCODEMP] - [frxDBGuias.BDNOMEMP]", report::ReportAlign::Left, valor);
    b.AddRect(0, 52, esquerda, 12);
    b.AddText(2, 53, esquerda - 4, 4, "2 - VENCIMENTO (Uso exclusivo do INSS)", report::ReportAlign::Left, rotulo);
    b.AddText(2, 58, esquerda - 4, 5, "[frxDBGuias.BDVENCIMENTO]", report::ReportAlign::Left, valor);
    b.AddRect(0, 64, esquerda, 28);
    b.AddText(2, 65, esquerda - 4, 4, "ATENÇÃO", report::ReportAlign::Left, rotulo);
    b.AddText(2, 70, esquerda - 4, 20, "[frxDBGuias.BDOBSERVACAO]", report::ReportAlign::Left, rotulo);
    // The order here is the order down the form. Boxes 7 and 8 have no field and get a label
    // alone; they must stay in the list, because the box height is 92 divided by the number of
    // entries.
    const CampoGuia campos[] = {{"3 - CÓDIGO DE PAGAMENTO", "BDCODREC"},   {"4 - COMPETÊNCIA", "BDREFERENCIA"},
                  {"5 - IDENTIFICADOR", "BDIDENTIFICADOR"},  {"6 - VALOR DO INSS", "BDVALOR"},
                  {"7 -", ""},                               {"8 -", ""},
                  {"9 - VALOR DE OUTRAS ENTIDADES", "BDVLROUTENTIDADE"}, {"10 - ATM, MULTA E JUROS", "BDVLRMULTAJUROS"},
                  {"11 - TOTAL", "BDTOTAL"}};
    DesenhaCampos(b, esquerda, direita, campos, 0.55, 0.45, rotulo, valor);
}

// The DARF as the federal revenue's form lays it out: fields 01 to 10.
void TfrProcesso_Imposto_Padrao::DesenhaDARF(report::Report& r, double largura) {
    report::ReportBand& b = r.master.band;
    b.height = 100;
    const report::ReportFont rotulo{"DejaVu Sans", 6}, valor{"DejaVu Sans", 9, true};
    const double esquerda = largura * 0.55, direita = largura - esquerda;
    b.AddRect(0, 0, largura, 92);
    b.AddText(2, 2, esquerda - 4, 6, "MINISTÉRIO DA FAZENDA", report::ReportAlign::Left, {"DejaVu Sans", 8, true});
    b.AddText(2, 7, esquerda - 4, 6, "DOCUMENTO DE ARRECADAÇÃO DE RECEITAS FEDERAIS - DARF", report::ReportAlign::Left,
              {"DejaVu Sans", 9, true});
    // As in the GPS, the left boxes close on the frame: 30 + 22 = 52 and 52 + 40 = 92.
    b.AddRect(0, 30, esquerda, 22);
    b.AddText(2, 31, esquerda - 4, 4, "01 NOME / TELEFONE", report::ReportAlign::Left, rotulo);
    b.AddText(2, 36, esquerda - 4, 5, "[frxDBGuias.BDCODEMP] - [frxDBGuias.BDNOMEMP]", report::ReportAlign::Left, valor);
    b.AddRect(0, 52, esquerda, 40);
    b.AddText(2, 53, esquerda - 4, 30, "[frxDBGuias.BDOBSERVACAO]", report::ReportAlign::Left, rotulo);
    // This form prints the assessment period's date, where the GPS prints the competence. A guide
    // holds fine and interest as one amount, which goes in box 08 while 09 stays blank.
    const CampoGuia campos[] = {{"02 PERÍODO DE APURAÇÃO", "BDPERIODO"},         {"03 NÚMERO DO CPF OU CNPJ", "BDIDENTIFICADOR"},
                  {"04 CÓDIGO DA RECEITA", "BDCODREC"},            {"05 NÚMERO DE REFERÊNCIA", "BDCHAVEDARF"},
                  {"06 DATA DE VENCIMENTO", "BDVENCIMENTO"},       {"07 VALOR DO PRINCIPAL", "BDVALOR"},
                  {"08 VALOR DA MULTA", "BDVLRMULTAJUROS"},        {"09 VALOR DOS JUROS E / OU ENCARGOS DL - 1.025/69", ""},
                  {"10 VALOR TOTAL", "BDTOTAL"}};
    // Labels get 60% of the column here instead of 55%, and the values start at 40%, so the two
    // parts still add up to 1.
    DesenhaCampos(b, esquerda, direita, campos, 0.6, 0.4, rotulo, valor);
}

}  // namespace pm
