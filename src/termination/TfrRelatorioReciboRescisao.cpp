/*
 * Prints the receipts of real terminations, either on one of the ministry's forms or as a plain
 * list of pay items. The click handler validates the screen, reads headers, signers, notice
 * figures and last salaries into members, and lets montagem_ or listas_ assemble the items. The
 * base preview follows, and MontaRelatorio turns those members into linked datasets and bands.
 * While the report prints, its functions and the value provider read the same members by the
 * current employee, so they must stay unchanged until printing ends. Most screen handlers exist to
 * keep the options consistent with the chosen model.
 */
#include "termination/TfrRelatorioReciboRescisao.h"

#include <cctype>
#include <map>

#include "platform/core/Error.h"
#include "platform/core/TReferencia_VEK.h"
#include "platform/dao/TSociosMGR.h"
#include "platform/paycontrols/rescisao/TAvPResc.h"
#include "platform/paycontrols/verbas/TQHDiasMGR.h"
#include "platform/staff/contract/ClasseVerba.h"
#include "platform/staff/managers/TKPXF_EMP_TSEGURODESEMPREGOMGR.h"
#include "platform/core/Texts.h"
#include "platform/db/DbContext.h"
#include "platform/report/Report.h"
#include "platform/report/ReportDataset.h"
#include "platform/ui/TCheckBox.h"
#include "platform/ui/TComboBox.h"
#include "platform/ui/TEdit_Competencia_VEK.h"
#include "platform/ui/TEdit_Date_Padrao_VEK.h"
#include "platform/ui/TEdit_Numerico_Padrao_VEK.h"
#include "platform/ui/TGroupBox.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TSpeedButton.h"
#include "platform/vekcontrols/TComboReportSelect_VEK.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols/TInconsistencias_VEK.h"
#include "platform/vekcontrols/TListaObj.h"
#include "platform/vekcontrols/TPackages_Padrao_VEK.h"
#include "platform/vekcontrols/TfrStatusProcesso.h"
#include "termination/InterpretaComplemento.h"
#include "termination/TConsultaReciboRescisao.h"
#include "termination/TDadosComplementoRescisao.h"
#include "termination/TLayoutReciboRescisao.h"
#include "termination/TMontaListasReciboRescisao.h"
#include "termination/TMontaReciboRescisaoMTE.h"

namespace pm {

namespace {

constexpr const char* kTela = "TfrRelatorioReciboRescisao";
constexpr const char* kTitulo = TLayoutReciboRescisao::kTitulo;

bool Contem(const std::string& texto, const char* parte) { return texto.find(parte) != std::string::npos; }

// The lines of the receipt as a dataset of the template.
std::unique_ptr<report::ReportDataset> Dataset(const char* nome, const std::vector<TLinhaReciboRescisao>& linhas) {
    auto d = std::make_unique<report::ReportDataset>(nome);
    using K = DbValue::Kind;
    // The fields are declared in the same order in which Append passes the values below, so a new
    // field has to be added in both places. BDIMPZERADO travels as the text TRUE or FALSE, and a
    // pay item without BDCODTIPOVER gives a null.
    const std::pair<const char*, K> campos[] = {
        {"BDCODEMP", K::Integer},        {"BDCODCOL", K::Integer},     {"BDCHAVECONF", K::Integer},
        {"BDCODVER", K::Integer},        {"BDCLASSIFICACAO", K::Text}, {"BDORDEMCLASS", K::Currency},
        {"BDTIPOVERBA", K::Text},        {"BDDESCRICAO", K::Text},     {"BDIMPZERADO", K::Text},
        {"BDCOMPLEMENTO", K::Text},      {"BDVALOR", K::Currency},     {"BDCODTIPOVER", K::Integer},
        {"BDDESTACATOTAL", K::Flag},     {"BDORCLA", K::Text}};
    for (const auto& [campo, tipo] : campos) d->AddField(campo, tipo);
    for (const TLinhaReciboRescisao& l : linhas)
        d->Append({l.BDCODEMP, l.BDCODCOL, l.BDCHAVECONF, l.BDCODVER, l.BDCLASSIFICACAO, l.BDORDEMCLASS, l.BDTIPOVERBA,
                   l.BDDESCRICAO, l.BDIMPZERADO ? "TRUE" : "FALSE", l.BDCOMPLEMENTO, l.BDVALOR,
                   l.BDCODTIPOVER ? DbValue(*l.BDCODTIPOVER) : DbValue(), l.BDDESTACATOTAL, l.BDORCLA});
    return d;
}

}  // namespace

TfrRelatorioReciboRescisao::TfrRelatorioReciboRescisao(TComponent* owner) : TfrRelatorio_Colaborador_Padrao_Folha_Filtro(owner) {
    SetCaption("Recibo de rescisão");
    SetNameFormRel(kTela);
    auto rotulo = [&](const char* nome, const char* texto) {
        auto* l = Add<TLabel>(nome);
        l->SetCaption(texto);
        return l;
    };
    // Builds a closed list with its first item selected. The rest of the form tests these lists by
    // index, so the order of the items is part of their meaning.
    auto lista = [&](const char* nome, std::initializer_list<const char*> itens) {
        auto* c = Add<TComboBox>(nome);
        c->SetStyle(TComboBoxStyle::csDropDownList);
        for (const char* i : itens) c->Items().Add(i);
        c->SetItemIndex(0);
        return c;
    };
    lbTipoFoha = rotulo("lbTipoFoha", "Tipo de folha:");
    cbTipoFoha = lista("cbTipoFoha", {"Normal", "Complementar"});
    // The first item was selected before this assignment, so the handler has not run yet; FormShow
    // calls it to set the dependent fields.
    cbTipoFoha->OnChange = Method(this, &TfrRelatorioReciboRescisao::cbTipoFohaClick);
    lbREFFN = rotulo("lbREFFN", "Período de pagamento:");
    edREFFN = Add<TEdit_Date_Padrao_VEK>("edREFFN");
    edREFFN->SetTipo(TTipoData::tdData);
    lbDtFim = rotulo("lbDtFim", "até:");
    edDtFim = Add<TEdit_Date_Padrao_VEK>("edDtFim");
    edDtFim->SetTipo(TTipoData::tdData);
    lbSitCol = rotulo("lbSitCol", "Situação colaborador:");
    cbSitCol = lista("cbSitCol", {"Somente os demitidos no mês", "Somente os demitidos"});
    cbSitCol->OnChange = Method(this, &TfrRelatorioReciboRescisao::cbSitColClick);
    lbRefIni = rotulo("lbRefIni", "Competência inicial:");
    edRefIni = Add<TEdit_Competencia_VEK>("edRefIni");
    edRefIni->OnExit = Method(this, &TfrRelatorioReciboRescisao::cbSitColClick);
    lbRefFim = rotulo("lbRefFim", "Competência final:");
    edRefFim = Add<TEdit_Competencia_VEK>("edRefFim");
    edRefFim->OnExit = Method(this, &TfrRelatorioReciboRescisao::edRefFimExit);
    lbMaiorRemuneracao = rotulo("lbMaiorRemuneracao", "Remuneração mês anterior afastamento:");
    edMaiorRemuneracao = Add<TEdit_Numerico_Padrao_VEK>("edMaiorRemuneracao");
    edMaiorRemuneracao->SetDigitos(8);
    edMaiorRemuneracao->SetDecimais(2);
    edMaiorRemuneracao->SetAceitaNegativo(false);
    edMaiorRemuneracao->SetText("0,00");
    // Typed for one employee only: a run of several reads each one's unemployment-insurance data.
    lbMaiorRemuneracao->SetEnabled(false);
    edMaiorRemuneracao->SetEnabled(false);
    lbModelo = rotulo("lbModelo", "Modelo:");
    cbModelo = Add<TComboReportSelect_VEK>("cbModelo");
    // NomeModelo recognises the chosen model by words in its identifier or, when that is empty, in
    // its text. ControlaCheckCredTrab looks at the text itself, so renaming an entry can change
    // which layout and options apply.
    cbModelo->AddReport(kModelo1057, "Portaria MTE 1057 - Reforma trabalhista - Lei 13.467/2017");
    cbModelo->AddReport(kModelo1621, "MTE 1621");
    cbModelo->AddReport(kFormularioBranco, "Formulário branco destacado");
    cbModelo->AddReport(kPorClassificacao, "Verbas por classificação");
    cbModelo->AddReport(kPorClassificacaoGRRF, "Verbas por classificação com valores para GRRF");
    cbModelo->SetItemIndex(0);
    cbModelo->OnChange = Method(this, &TfrRelatorioReciboRescisao::cbModeloChange);
    cbModelo->OnExit = Method(this, &TfrRelatorioReciboRescisao::cbModeloExit);
    lbTamanhoFonte = rotulo("lbTamanhoFonte", "Tamanho da fonte:");
    edTamanhoFonte = Add<TEdit_Numerico_Padrao_VEK>("edTamanhoFonte");
    edTamanhoFonte->SetDigitos(2);
    edTamanhoFonte->SetDecimais(0);
    edTamanhoFonte->SetText("6");
    edTamanhoFonte->OnExit = Method(this, &TfrRelatorioReciboRescisao::edTamanhoFonteValidar);
    lbCodSoc = rotulo("lbCodSoc", "Responsável:");
    edCodSoc = Add<TEdit_Codigo_Search_VEK>("edCodSoc");
    edCodSoc->SetPesquisaSocios();
    edCodSoc->SetMasterEdit(edCODEMP);
    // Several partners may be chosen, which suits a run of more than one company. When two belong
    // to the same company, the first one read signs for it.
    edCodSoc->SetMultiSelecao(true);
    lbCodSoc->SetEnabled(false);
    edCodSoc->SetEnabled(false);
    lbCodAfastamento = rotulo("lbCodAfastamento", "Código afastamento:");
    cbCodAfastamento = lista("cbCodAfastamento", {"Homolognet", "Saque"});
    spConfiguraVerbas = Add<TSpeedButton>("spConfiguraVerbas");
    spConfiguraVerbas->SetHint("Grupos de verbas|Cadastro de grupos de verbas para rescisão - MTE");
    spConfiguraVerbas->OnClick = Method(this, &TfrRelatorioReciboRescisao::spConfiguraVerbasClick);

    gbOpcoes = Add<TGroupBox>("gbOpcoes");
    gbOpcoes->SetCaption("Opções de impressão");
    auto caixa = [&](const char* nome, const char* texto, bool marcada = false) {
        auto* ck = Add<TCheckBox>(nome, gbOpcoes);
        ck->SetCaption(texto);
        ck->SetChecked(marcada);
        return ck;
    };
    ckImprimeTermo = caixa("ckImprimeTermo", "Imprimir termo");
    ckQuitacao = caixa("ckQuitacao", "Imprimir quitação");
    ckAvosFerias = caixa("ckAvosFerias", "Avos de férias sem faltas");
    ckAssColaborador = caixa("ckAssColaborador", "Assinatura do colaborador");
    ckVerbasInformativas = caixa("ckVerbasInformativas", "Imprimir verbas informativas");
    // The box is hidden and starts unticked, yet its state is still handed to both the form
    // assembly and the lists.
    ckVerbasInformativas->SetVisible(false);
    // Read twice: when the items are assembled and again by GetComplemento during printing. Both
    // uses need the same value to give matching texts.
    ckArredondarAvos = caixa("ckArredondarAvos", "Arredondar avos de férias", true);
    ckLocalEData = caixa("ckLocalEData", "Imprimir local e data");
    ckHomologacao = caixa("ckHomologacao", "Imprimir homologação");
    ckFormalizacao = caixa("ckFormalizacao", "Imprimir formalização");
    ckVerbasZeradas = caixa("ckVerbasZeradas", "Verbas rescisórias zeradas");
    ckReciboEmBranco = caixa("ckReciboEmBranco", "Recibo em branco");
    ckAliquotaEfetiva = caixa("ckAliquotaEfetiva", "INSS alíquota efetiva");
    ckAliquotaEfetiva->SetHint("Alíquota efetiva = Valor de desconto de INSS / Base de cálculo INSS * 100");
    ckAvisoCreditoTrabalhador = caixa("ckAvisoCreditoTrabalhador", "Comunicado crédito do trabalhador", true);
    // Ticked but disabled at first; ControlaCheckCredTrab enables it or clears it once the model
    // and the kind of payroll are known.
    ckAvisoCreditoTrabalhador->SetEnabled(false);

    edCODCOLCON->OnEnter = Method(this, &TfrRelatorioReciboRescisao::edCODCOLCONEnter);
    // The receipt has its own heading.
    FCabecalho.FImprimir = false;
    FRodape.FImprimir = false;
    SetExportacaoPDFColaborador(true);
}

TfrRelatorioReciboRescisao::~TfrRelatorioReciboRescisao() = default;

void TfrRelatorioReciboRescisao::FormCreate() {
    TfrRelatorio_Colaborador_Padrao_Folha_Filtro::FormCreate();
    // Created before montagem_ and listas_, because both are given a reference to this query
    // object. The base FormCreate goes first, as Inconsistencias_Padrao_Rel is already
    // dereferenced in the next step.
    consulta_ = std::make_unique<TConsultaReciboRescisao>(Servico<DbContext>());
    montagem_ = std::make_unique<TMontaReciboRescisaoMTE>(*consulta_, *Inconsistencias_Padrao_Rel);
    complementos_ = std::make_unique<TDadosComplementoRescisao>();
    listas_ = std::make_unique<TMontaListasReciboRescisao>(*consulta_);
    FSocioDAO = TSociosMGR::CreateMgr(Servico<DbContext>(), this, false);
    FSeguroDesempregoDAO = TKPXF_EMP_TSEGURODESEMPREGOMGR::CreateMgr(Servico<DbContext>(), this, false);
}

void TfrRelatorioReciboRescisao::FormShow() {
    TfrRelatorio_Colaborador_Padrao_Folha_Filtro::FormShow();
    // The initial competence is set before the handlers below run, because cbSitColClick copies it
    // into the final one while a single month is selected.
    IniciaCompetenciaDaSessao(*edRefIni);
    // Which terminations print is told by "Situação colaborador:"; the month's situation of an
    // active employee means nothing for a dismissed one.
    lbDEFFISICOCOL->SetEnabled(false);
    cbSitFunc->SetEnabled(false);
    cbSitColClick(cbSitCol);
    cbTipoFohaClick(cbTipoFoha);
    ControlaEditTamanho();
}

// Opened by a payroll calculation screen: [company, employee, reference date, kind].
void TfrRelatorioReciboRescisao::SetListaObj(const TListaObj& lista) {
    TfrRelatorio_Colaborador_Padrao_Folha_Filtro::SetListaObj(lista);
    // The third object is read below, so a shorter list changes nothing here. Each entry is then
    // tested for its type and for content, and a missing one leaves its field alone.
    if (lista.Count() <= 2) return;
    if (auto* empresa = lista.As<TEdit>(0); empresa != nullptr && !Trim(empresa->Text()).empty())
        edCODEMP->SetText(empresa->Text());
    if (auto* colaborador = lista.As<TEdit>(1); colaborador != nullptr && !Trim(colaborador->Text()).empty()) {
        edCODCOLCON->SetText(colaborador->Text());
        edCODCOLCON->AtualizaDescricao();
    }
    if (auto* data = lista.As<TEdit_Date_Padrao_VEK>(2); data != nullptr && !data->IsEmpty()) {
        // The payment period is a day: a competence gives its first.
        const TDateTime_VEK dia = data->GetData();
        // Start and end of the payment period get the same day, and both competences the same
        // month. Which of them filter the run still depends on the two lists above them.
        edREFFN->SetData(dia);
        edDtFim->SetData(dia);
        edRefIni->SetData_AnoMesBD(data->GetData_AnoMesBD());
        edRefFim->SetData_AnoMesBD(data->GetData_AnoMesBD());
    }
}

void TfrRelatorioReciboRescisao::SetStateButton(bool habilitado) {
    TfrRelatorio_Colaborador_Padrao_Folha_Filtro::SetStateButton(habilitado);
    // The button that opens the pay item groups follows the state of the base buttons, so that it
    // cannot be used while they are disabled.
    spConfiguraVerbas->SetEnabled(habilitado);
}

void TfrRelatorioReciboRescisao::BeforeExportarSequencia(const TDateTime_VEK& primeira, const TDateTime_VEK& segunda) {
    TfrRelatorio_Colaborador_Padrao_Folha_Filtro::BeforeExportarSequencia(primeira, segunda);
    // The first date sets the initial competence and the second the final one. An empty date, or
    // one already in the month shown, leaves the field untouched: a date of 15 May does not
    // rewrite a field that holds May.
    for (const auto& [edit, data] : {std::pair(edRefIni, primeira), std::pair(edRefFim, segunda)})
        if (!data.IsEmpty() && edit->GetData_AnoMesBD() != data.GetAnoMes()) edit->SetData_AnoMesBD(data.GetAnoMes());
}

void TfrRelatorioReciboRescisao::edCODCOLCONEnter(TObject*) { SetCaption("Recibo de rescisão"); }

void TfrRelatorioReciboRescisao::edCODCOLCONExit(TObject* sender) {
    TfrRelatorio_Colaborador_Padrao_Folha_Filtro::edCODCOLCONExit(sender);
    const bool um = ColaboradorInformado() > 0;
    lbMaiorRemuneracao->SetEnabled(um);
    edMaiorRemuneracao->SetEnabled(um);
    // Without a single employee, or without unemployment-insurance data for him, the amount
    // becomes zero, so a value belonging to the previous employee does not remain.
    edMaiorRemuneracao->SetValor(um ? SalarioUltimoSeguro().value_or(Currency()) : Currency());
}

// Gives the salary of the row the cursor stands on after the select, which is the latest
// termination in the range. No employee or no row gives nullopt instead of zero, which lets
// edRefFimExit keep a typed amount.
std::optional<Currency> TfrRelatorioReciboRescisao::SalarioUltimoSeguro() {
    if (ColaboradorInformado() <= 0) return std::nullopt;
    FSeguroDesempregoDAO->Select_ReciboSalario(edCODEMP->GetSQLMultiSelectString("BDCODEMP"),
                                               edCODCOLCON->GetSQLMultiSelectString("BDCODCOL"),
                                               edRefIni->GetData_AnoMesBD(), edRefFim->GetData_AnoMesBD());
    if (FSeguroDesempregoDAO->IsEmpty()) return std::nullopt;
    return FSeguroDesempregoDAO->GetSALULT();
}

// Only "Somente os demitidos" opens the range; the month alone shows the one month the run takes.
void TfrRelatorioReciboRescisao::cbSitColClick(TObject*) {
    const bool faixa = cbSitCol->ItemIndex() == 1;
    // Both competences are disabled outside the range mode, although their values are still the
    // ones the run uses.
    for (TControl* c : std::initializer_list<TControl*>{lbRefIni, edRefIni, lbRefFim, edRefFim}) c->SetEnabled(faixa);
    // For a single month the end follows the start. The preview handler calls this again before
    // validating, so an old final month left from the range mode does not widen the query.
    if (!faixa) edRefFim->SetData_AnoMesBD(edRefIni->GetData_AnoMesBD());
}

// One employee typed without a termination in the range is told at once.
void TfrRelatorioReciboRescisao::edRefFimExit(TObject*) {
    // Leaving the field backwards, an empty end or an invalid date skips the checks, so the user
    // can go back and correct without being stopped by a message.
    if (edRefFim->GetExitAcima() || edRefIni->IsEmpty() || edRefFim->IsEmpty() || !edRefFim->ValidaData()) return;
    // The typed salary is replaced only when the new range yields one. If nothing is found, the
    // amount on the screen stays.
    if (edMaiorRemuneracao->Enabled())
        if (const auto salario = SalarioUltimoSeguro()) edMaiorRemuneracao->SetValor(*salario);
    if (EmpresaInformada() <= 0 || ColaboradorInformado() <= 0) return;
    TFiltrosReciboRescisao f;
    // The filter holds just the company, the employee and the range. Union, class, function and
    // cost centre are left out, so the message speaks of the period and not of another filter that
    // excludes him.
    f.empresas = TSelecaoCodigos{EmpresaInformada()};
    f.colaboradores = TSelecaoCodigos{ColaboradorInformado()};
    f.refIni = edRefIni->GetData_AnoMesBD();
    f.refFim = edRefFim->GetData_AnoMesBD();
    if (!consulta_->GetSQlRelReciboRescisao(f).rows.empty()) return;
    Informa("Esse colaborador não possui rescisão no período informado.\n^De " + edRefIni->Text() + " até " +
            edRefFim->Text());
    if (!FProcessoRoboSemDlg && edCODCOLCON->CanFocus()) edCODCOLCON->SetFocus();
}

void TfrRelatorioReciboRescisao::cbTipoFohaClick(TObject*) {
    const bool complementar = cbTipoFoha->ItemIndex() == 1;
    for (TControl* c : std::initializer_list<TControl*>{lbREFFN, edREFFN, lbDtFim, edDtFim}) c->SetEnabled(complementar);
    if (!complementar) {
        // Clearing removes dates that no longer apply. The query would not use them anyway, since
        // the payment period is filled in only for the complementary kind.
        edREFFN->Clear();
        edDtFim->Clear();
    }
    // The worker's credit notice depends on the kind of payroll as well as on the model, so it is
    // decided again after this change.
    ControlaCheckCredTrab();
}

void TfrRelatorioReciboRescisao::ControlaCheckCredTrab() {
    // Needs the 1057 form and the normal payroll together. The model is recognised by its
    // displayed text in upper case, not by NomeModelo.
    const bool oferece = Contem(ToUpper(cbModelo->Text()), "PORTARIA MTE 1057") && cbTipoFoha->ItemIndex() == 0;
    ckAvisoCreditoTrabalhador->SetEnabled(oferece);
    // A tick cleared here is not set again when the notice becomes available once more; the user
    // has to tick it.
    if (!oferece) ckAvisoCreditoTrabalhador->SetChecked(false);
}

// Brings identifier and caption to one form for the tests below: the identifier if there is one,
// otherwise the text, trimmed, in upper case and with underscores as blanks. An identifier
// "verbas_por_classificacao" would read "VERBAS POR CLASSIFICACAO".
std::string TfrRelatorioReciboRescisao::NomeModelo() const {
    const std::string id = cbModelo->getReportItems();
    std::string nome = ToUpper(Trim(id.empty() ? cbModelo->Text() : id));
    for (char& c : nome)
        if (c == '_') c = ' ';
    return nome;
}

bool TfrRelatorioReciboRescisao::IsModelo_PORTARIA_1057() const {
    const std::string nome = NomeModelo();
    // Two spellings are accepted, with and without MTE between the words.
    return Contem(nome, "PORTARIA 1057") || Contem(nome, "PORTARIA MTE 1057");
}

bool TfrRelatorioReciboRescisao::IsFormularioBranco() const { return NomeModelo() == "FORMULÁRIO BRANCO DESTACADO"; }

bool TfrRelatorioReciboRescisao::IsListaClassificacao() const {
    const std::string nome = NomeModelo();
    // Both the accented and the plain spelling match, because an identifier may be written without
    // accents.
    return Contem(nome, "VERBAS POR CLASSIFICAÇÃO") || Contem(nome, "VERBAS POR CLASSIFICACAO");
}

bool TfrRelatorioReciboRescisao::IsListaGRRF() const {
    const std::string nome = NomeModelo();
    // The GRRF list is a special case of the list by classification, so IsListaClassificacao is
    // true for it as well. Code that treats the two differently must ask for this one in addition.
    return IsListaClassificacao() && (Contem(nome, "COM VALORES PARA GRRF"));
}

// The indemnified notice is the stored pay item of its class; its FGTS is the employee's rate of it.
void TfrRelatorioReciboRescisao::AbreAvisosIndenizados(const TFiltrosReciboRescisao& f) {
    // Rebuilt for each run, since the sums below are added to what an entry already holds; without
    // the clearing a second print would double the base.
    avisosIndenizados_.clear();
    const DbRows itens = consulta_->Select_RelatorioGRRF(f);
    for (size_t i = 0; i < itens.rows.size(); ++i) {
        // The lookup creates an entry for each employee with an item, even if none of his items is
        // a notice. His base then stays at zero and his rate is still recorded.
        TAvisoIndenizado& a =
            avisosIndenizados_[{itens.At(i, "BDCODEMP").AsInt32(), itens.At(i, "BDCODCOL").AsInt32()}];
        // The first rate that is not null is kept for the employee, and later items do not change
        // it. The flag is needed because a rate of zero is a valid value and could not mark a
        // missing one.
        if (!a.temPercentual && !itens.At(i, "BDPERCFGTSCOL").IsNull()) {
            a.percentualFGTS = itens.At(i, "BDPERCFGTSCOL").AsCurrency();
            a.temPercentual = true;
        }
        const DbValue& c = itens.At(i, "BDCLAVER");
        const std::string classificacao = c.IsNull() ? std::string() : c.AsString();
        const int n2 = StringToClasseVerbaNivel2(classificacao);
        // An item counts by its class: 257 at the third level, or 112, 113 or 119 at the second.
        // Matching items are summed, so 1,000.00 and 200.00 give a base of 1,200.00, and a null
        // value adds nothing.
        if (StringToClasseVerbaNivel3(classificacao) == 257 || n2 == 112 || n2 == 113 || n2 == 119)
            a.base += itens.At(i, "BDVALVFN").IsNull() ? Currency() : itens.At(i, "BDVALVFN").AsCurrency();
    }
}

void TfrRelatorioReciboRescisao::cbModeloChange(TObject*) {
    // The order matters: this call enables or disables edCodSoc, and VerificaCodigoResponsavel
    // fills it only if it is enabled.
    ControlaEditTamanho();
    VerificaCodigoResponsavel();
}

// Leaving the model forwards goes on to the font size the layout offers.
void TfrRelatorioReciboRescisao::cbModeloExit(TObject* sender) {
    // The states are applied again before the test below, because edTamanhoFonte receives the
    // focus only when the chosen model has enabled it.
    cbModeloChange(sender);
    if (!cbModelo->GetExitAcima() && edTamanhoFonte->Enabled() && !FProcessoRoboSemDlg && edTamanhoFonte->CanFocus())
        edTamanhoFonte->SetFocus();
}

void TfrRelatorioReciboRescisao::edCODEMPExit(TObject* sender) {
    TfrRelatorio_Colaborador_Padrao_Folha_Filtro::edCODEMPExit(sender);
    // The suggested signer belongs to one company, so a change of company has to look him up
    // again.
    VerificaCodigoResponsavel();
}

void TfrRelatorioReciboRescisao::VerificaCodigoResponsavel() {
    const int empresa = EmpresaInformada();
    // Looks for the partner responsible in the final competence, and only for one informed
    // company. A disabled field or a run of all companies takes the zero branch without a query.
    const int codigo = edCodSoc->Enabled() && empresa > 0
                           ? FSocioDAO->GetCodigoSocioResponsavel(empresa, edRefFim->GetData_AnoMesBD())
                           : 0;
    // With no responsible partner the field is emptied, and otherwise his code replaces what was
    // there. A partner typed by hand therefore does not survive a change of model or company.
    if (codigo <= 0) {
        edCodSoc->Clear();
        return;
    }
    edCodSoc->SetText(std::to_string(codigo));
    edCodSoc->AtualizaDescricao();
}

// Sets the enabled state and the tick of the options by model, in three branches: the 1057 form,
// the 1621 form and the lists. It runs when the form is shown, when the model changes and when the
// model field is left, so the ticks it fixes return to these values each time.
void TfrRelatorioReciboRescisao::ControlaEditTamanho() {
    const std::string nome = NomeModelo();
    // The 1057 test goes first and excludes the other, so at most one of the two flags is true and
    // the branches below do not overlap.
    const bool m1057 = IsModelo_PORTARIA_1057(), m1621 = !m1057 && Contem(nome, "MTE 1621");
    lbTamanhoFonte->SetEnabled(m1621);
    edTamanhoFonte->SetEnabled(m1621);
    // Only the ministry's layouts print a signature of the company's responsible.
    const bool responsavel = m1057 || m1621;
    lbCodSoc->SetEnabled(responsavel);
    edCodSoc->SetEnabled(responsavel);
    if (!responsavel) edCodSoc->Clear();
    const bool aliquota = !(Contem(nome, "PORTARIA 1057") || Contem(nome, "PORTARIA MTE"));
    ckAliquotaEfetiva->SetEnabled(aliquota);
    if (!aliquota) ckAliquotaEfetiva->SetChecked(false);
    // Without a value for marcado the user's tick is kept and only the enabled state changes; with
    // one, the tick is overwritten.
    auto estado = [](TCheckBox* ck, bool habilitado, std::optional<bool> marcado) {
        ck->SetEnabled(habilitado);
        if (marcado) ck->SetChecked(*marcado);
    };
    if (m1057) {
        estado(ckImprimeTermo, true, true);
        estado(ckHomologacao, true, false);
        estado(ckQuitacao, true, true);
        // This option does not apply to the 1057 form: it is disabled and also cleared, so that a
        // tick made under another model does not linger.
        estado(ckFormalizacao, false, false);
        estado(ckVerbasZeradas, true, std::nullopt);
        estado(ckReciboEmBranco, true, false);
        estado(ckAssColaborador, true, std::nullopt);
    } else if (m1621) {
        // Disabled but ticked: the form itself is not optional in this model. The preview check
        // and TTermos read the tick alone, so clearing it here would leave the form out.
        estado(ckImprimeTermo, false, true);
        estado(ckHomologacao, true, std::nullopt);
        estado(ckQuitacao, true, std::nullopt);
        estado(ckFormalizacao, true, std::nullopt);
        estado(ckVerbasZeradas, true, std::nullopt);
        estado(ckReciboEmBranco, true, false);
        estado(ckAssColaborador, false, false);
    } else {
        estado(ckImprimeTermo, false, true);
        for (TCheckBox* ck : {ckHomologacao, ckQuitacao, ckFormalizacao, ckVerbasZeradas}) estado(ck, false, false);
        // The list by classification also gives up place and date, the holiday fractions and the
        // blank receipt. The blank form keeps the first two as they are and offers the blank
        // receipt, unticked.
        if (IsListaClassificacao())
            for (TCheckBox* ck : {ckLocalEData, ckAvosFerias, ckReciboEmBranco}) estado(ck, false, false);
        else
            estado(ckReciboEmBranco, true, false);
    }
    // Run last, since the credit notice has to follow the model that has just been applied.
    ControlaCheckCredTrab();
}

bool TfrRelatorioReciboRescisao::VerificaTamanhoFonte() {
    const std::string texto(Trim(edTamanhoFonte->Text()));
    const std::string digitos = OnlyDigits(texto);
    // A text without digits is accepted, and std::stoi receives one or two digits here, so it can
    // neither throw nor overflow. A size of 8 passes, while 9 is replaced by 8 and stops the
    // print.
    if (digitos.empty() || digitos.size() > 2 || std::stoi(digitos) <= 8) return true;
    Informa("O tamanho da fonte não deve ser maior que 8!");
    edTamanhoFonte->SetText("8");
    if (!FProcessoRoboSemDlg && edTamanhoFonte->CanFocus()) edTamanhoFonte->SetFocus();
    return false;
}

void TfrRelatorioReciboRescisao::edTamanhoFonteValidar(TObject*) { VerificaTamanhoFonte(); }

void TfrRelatorioReciboRescisao::spConfiguraVerbasClick(TObject*) {
    TPackages_Padrao_VEK::CarregaFormParamsObj("TfrCadConfiguracaoRescisaoMTE", this, TListaObj());
}

// Returns true when the field is unusable, after warning and moving the focus there, so the caller
// can stop. Callers join the calls with ||, which means that the first bad field alone is
// reported.
bool TfrRelatorioReciboRescisao::FocaSeVazio(TEdit_Date_Padrao_VEK& edit) {
    if (!edit.IsEmpty() && edit.ValidaData() && edit.GetData_AnoMesBD() > 0) return false;
    Avisa("Data não informada!");
    if (!FProcessoRoboSemDlg && edit.CanFocus()) edit.SetFocus();
    return true;
}

std::string TfrRelatorioReciboRescisao::GetCodAfastamento(const std::string& homologNet, const std::string& saque) const {
    // The second entry, "Saque", uses the other code; any other selection returns the Homolognet
    // code unchanged.
    if (cbCodAfastamento->ItemIndex() != 1) return homologNet;
    std::string s(Trim(saque));
    if (s.empty() || s == "0") return {};
    // The code is filled with zeros up to four digits and split in the middle: "23" becomes "0023"
    // and then "00-23". An empty code or a lone "0" has already returned an empty text.
    if (s.size() < 4) s.insert(0, 4 - s.size(), '0');
    return s.substr(0, 2) + "-" + s.substr(2, 2);
}

// Runs in three stages: checks that may refuse the print, reading everything into members under a
// progress window, and the base preview once the window is closed. The inconsistencies collected
// on the way are shown at the end even when there was nothing to print.
void TfrRelatorioReciboRescisao::spPreviaImpressaoClick(TObject* sender) {
    Inconsistencias_Padrao_Rel->Clear();
    // Brings the final competence in line with the selected situation before the two dates are
    // checked.
    cbSitColClick(cbSitCol);
    if (FocaSeVazio(*edRefIni) || FocaSeVazio(*edRefFim)) return;
    const bool complementar = cbTipoFoha->ItemIndex() == 1;
    if (complementar && (FocaSeVazio(*edREFFN) || FocaSeVazio(*edDtFim))) return;
    if (!VerificaTamanhoFonte()) return;
    const std::string nome = NomeModelo();
    // Decides between the two ways of assembling the items further down: montagem_ for the
    // ministry's forms, listas_ for the rest. A model that matches neither is refused here, before
    // anything is read.
    const bool mte = Contem(nome, "MTE 1621") || Contem(nome, "MTE 1057");
    if (!(mte || IsFormularioBranco() || IsListaClassificacao())) {
        // A model of no layout the receipt draws.
        Informa("Função não disponível.");
        return;
    }
    // The form left out and no statement asked for would print empty pages.
    if (mte && !ckImprimeTermo->Checked() && !(ckQuitacao->Enabled() && ckQuitacao->Checked()) &&
        !(ckHomologacao->Enabled() && ckHomologacao->Checked())) {
        Informa("Marque \"Imprimir termo\", \"Imprimir quitação\" ou \"Imprimir homologação\".");
        return;
    }
    const std::string mesAno = TReferencia_VEK(edRefIni->GetData_AnoMesBD()).GetParseToStr(FmtMonthYearDigits);
    const int empresa = EmpresaInformada();
    // One company puts its code in the name; otherwise the fixed prefix EMPRESAS is used. The
    // month comes from the initial competence, even for a range.
    setExportFileName(empresa > 0 ? NomeExportacao(empresa, "RECIBORESCISAO", mesAno) : "EMPRESAS_RECIBORESCISAO_" + mesAno);

    TFiltrosReciboRescisao f;
    f.empresas = Filtro(edCODEMP);
    f.colaboradores = Filtro(edCODCOLCON);
    f.sindicatos = Filtro(edCODSINTRAB);
    f.classes = Filtro(edCODCLA);
    f.funcoes = Filtro(edCODTFUC);
    f.centros = Filtro(edCODTPCC);
    f.refIni = edRefIni->GetData_AnoMesBD();
    f.refFim = edRefFim->GetData_AnoMesBD();
    f.ordemAlfabetica = OrdemAlfabetica();
    // The payment period is passed for the complementary kind alone. For the normal kind both
    // dates stay unset, which leaves the range of competences as the only period of the filter.
    if (complementar) {
        f.pagamentoIni = edREFFN->GetData();
        f.pagamentoFim = edDtFim->GetData();
    }
    bool dados = false;
    {
        TfrStatusProcesso* status = FProcessoRoboSemDlg ? nullptr : Create<TfrStatusProcesso>(this);
        // Closes the progress window when the block ends, also when a query throws. Without a
        // window, as in a run with FProcessoRoboSemDlg, there is nothing to close.
        struct Fecha {
            TfrStatusProcesso* status;
            ~Fecha() {
                if (status != nullptr) status->Finaliza();
            }
        } fecha{status};
        if (status != nullptr) {
            status->SetCaption("Recibo de rescisão, Aguarde...");
            status->Inicia();
        }
        // The header rows decide whether there is anything to print and later become the "Dados"
        // dataset. They stay in a member because the report is built after this block has ended.
        cabecalho_ = consulta_->GetSQlRelReciboRescisao(f);
        // Signers and notice figures are read now into members, so the value provider can answer
        // from memory for each employee while the report prints.
        AbreResponsaveis(edCODEMP->GetSQLMultiSelectString("BDCODEMP"), f.refFim);
        AbreAvisosIndenizados(f);
        salariosUltimos_.clear();
        // An enabled field means one employee, whose amount is taken from the screen. Otherwise
        // the salaries of the whole selection are read, and try_emplace keeps the first row of
        // each employee, so an older termination does not replace the latest.
        if (!edMaiorRemuneracao->Enabled()) {
            FSeguroDesempregoDAO->Select_ReciboSalario(edCODEMP->GetSQLMultiSelectString("BDCODEMP"),
                                                       edCODCOLCON->GetSQLMultiSelectString("BDCODCOL"), f.refIni, f.refFim);
            // The latest termination's data of each employee comes first.
            for (FSeguroDesempregoDAO->First(); !FSeguroDesempregoDAO->Eof(); FSeguroDesempregoDAO->Next())
                salariosUltimos_.try_emplace({FSeguroDesempregoDAO->GetCODEMP(), FSeguroDesempregoDAO->GetCODCOL()},
                                             FSeguroDesempregoDAO->GetSALULT());
        }
        TMontaReciboRescisaoMTE::TOpcoes o;
        o.modelo1057 = IsModelo_PORTARIA_1057();
        o.verbasInformativas = ckVerbasInformativas->Checked();
        o.reciboEmBranco = ckReciboEmBranco->Checked();
        // Passed as a plain pointer: the form keeps ownership, and GetComplemento reads the same
        // object again during printing. It therefore has to outlive the assembly.
        o.complementos = complementos_.get();
        o.complemento.arredondarAvosFerias = ckArredondarAvos->Checked();
        o.complemento.avosFeriasSemFaltas = ckAvosFerias->Checked();
        // Lets the assembly ask for night hours when it needs them, without knowing the form or
        // its database context.
        o.complemento.GetHorasNoturnas = [this](int empresa, int colaborador, int anoMes, bool horasRelogio) {
            return TQHDiasMGR::GetHorasNoturnas(Servico<DbContext>(), empresa, colaborador, anoMes, horasRelogio);
        };
        // Emptied first, as the query below runs only under some conditions; the instalments of an
        // earlier run would otherwise be printed again.
        parcelamentos_ = {};
        if (mte) {
            // The items are assembled only if there are header rows, and the result of that step
            // also counts: terminations for which it returns false end in the message that there
            // is no data.
            dados = !cabecalho_.rows.empty() && montagem_->pMontaDaoEventosMTE(f, o);
            // The worker's credit still due is told on the 1057 receipt of a normal payroll.
            if (dados && o.modelo1057 && ckAvisoCreditoTrabalhador->Enabled() && ckAvisoCreditoTrabalhador->Checked())
                parcelamentos_ = consulta_->Select_ParcelamentosRescisao_CT(f, true);
        } else {
            // For the lists the header rows alone decide. The item lists are filled in any case,
            // and MontaListas copes with an employee who has no page in them.
            dados = !cabecalho_.rows.empty();
            listas_->pMontaClientProvDesc(f, IsFormularioBranco(), o.verbasInformativas);
        }
    }
    if (dados)
        TfrRelatorio_Colaborador_Padrao_Folha_Filtro::spPreviaImpressaoClick(sender);
    else
        Informa("Não há dados a serem impressos!");
    MostraResultadoSaida(*Inconsistencias_Padrao_Rel);
}

// The text that splits the PDF by employee, evaluated on the current "Dados" row. Company 1,
// competence 202405 and employee 37 give a name that starts with "1_202405_37_". Without the
// per-employee export the three Quebra functions return empty texts.
std::string TfrRelatorioReciboRescisao::GetQuebraFormula() const {
    if (!FClicouPDFCol()) return {};
    return "'' + Dados.BDCODEMP + '_' + Dados.BDREFRESCISAO + '_' + Dados.BDCODCOL + '_' + Dados.BDNOMCOL";
}
std::string TfrRelatorioReciboRescisao::GetQuebraSufixo() const { return FClicouPDFCol() ? "_RECRESC" : ""; }
std::string TfrRelatorioReciboRescisao::GetQuebraDescricao() const { return FClicouPDFCol() ? "Recibo de rescisão" : ""; }

void TfrRelatorioReciboRescisao::MontaRelatorio(report::Report& r) {
    // The lists build their own datasets and bands and share nothing with the layout below except
    // the signers, the functions and the value provider.
    if (IsFormularioBranco() || IsListaClassificacao()) {
        MontaListas(r);
        return;
    }
    // The employee dataset is created first, because the datasets below are linked to it by
    // pointer.
    pMontaClientFunc();
    const bool m1057 = IsModelo_PORTARIA_1057();
    FDataSetProv = Dataset("Dados Proventos", montagem_->Proventos());
    // The 1621 form gets an empty deductions dataset instead of none, so the name "Dados
    // Descontos" still exists for the report and the linking loop needs no special case.
    FDataSetDesc = Dataset("Dados Descontos", m1057 ? montagem_->Descontos() : std::vector<TLinhaReciboRescisao>{});
    CreateDataSetLiq();
    // Indexed by the link first: each employee's lines are found by halving, not by a scan.
    FDataSetProv->SetIndexFieldNames(m1057 ? "BDCODEMP;BDCODCOL;BDORCLA" : "BDCODEMP;BDCODCOL;BDORDEMCLASS");
    FDataSetDesc->SetIndexFieldNames("BDCODEMP;BDCODCOL;BDORCLA");
    FDataSetLiquido->SetIndexFieldNames("BDCODEMP;BDCODCOL");
    for (auto* d : {FDataSetProv.get(), FDataSetDesc.get(), FDataSetLiquido.get()}) {
        // Links the items and the net to the current employee. The company is part of the link
        // because the same employee code can exist in two companies.
        d->SetMaster(FDataSetFuc.get(), "BDCODEMP;BDCODCOL", "BDCODEMP;BDCODCOL");
        r.AddDataset(*d);
    }
    r.AddDataset(*FDataSetFuc);
    FDataSetParcelamentos = std::make_unique<report::ReportDataset>("Parcelamentos");
    FDataSetParcelamentos->Load(parcelamentos_);
    // The instalments dataset is linked and registered only when it has rows. The same flag goes
    // to the layout, so that no band refers to a dataset the report does not know.
    const bool parcelas = !parcelamentos_.rows.empty();
    if (parcelas) {
        FDataSetParcelamentos->SetIndexFieldNames("BDCODEMP;BDCODCOL;BDCODPARC");
        FDataSetParcelamentos->SetMaster(FDataSetFuc.get(), "BDCODEMP;BDCODCOL", "BDCODEMP;BDCODCOL");
        r.AddDataset(*FDataSetParcelamentos);
    }
    AdicionaResponsaveis(r);
    r.title = kTitulo;
    setReportFunctions(r);
    // The provider and several functions capture this and are called while the report runs, so the
    // form and its datasets must still exist then.
    r.SetValueProvider([this](std::string_view nome) { return frxUserDataSetGetValue(nome); });
    TLayoutReciboRescisao::TTermos termos;
    // A disabled option does not count even if it is still ticked. The form's own box below is
    // read by its tick alone, because the 1621 model disables it and leaves it ticked.
    termos.quitacao = ckQuitacao->Enabled() && ckQuitacao->Checked();
    termos.homologacao = ckHomologacao->Enabled() && ckHomologacao->Checked();
    termos.localEData = ckLocalEData->Checked();
    termos.termo = ckImprimeTermo->Checked();
    termos.assinaturaColaborador = ckAssColaborador->Checked();
    TLayoutReciboRescisao::MontaMTE(r, m1057, parcelas, termos);
}

// One row per termination of the header query ("Dados").
void TfrRelatorioReciboRescisao::pMontaClientFunc() {
    FDataSetFuc = std::make_unique<report::ReportDataset>("Dados");
    FDataSetFuc->Load(cabecalho_);
}

// Each employee's net: every pay item read, earnings minus deductions ("Liquido_Rescisao").
void TfrRelatorioReciboRescisao::CreateDataSetLiq() {
    FDataSetLiquido = std::make_unique<report::ReportDataset>("Liquido_Rescisao");
    FDataSetLiquido->AddField("BDCODEMP", DbValue::Kind::Integer);
    FDataSetLiquido->AddField("BDCODCOL", DbValue::Kind::Integer);
    FDataSetLiquido->AddField("BDLIQUIDO", DbValue::Kind::Currency);
    // The net comes ready from the assembly, keyed by company and employee, and is not summed from
    // the printed lines.
    for (const auto& [chave, liquido] : montagem_->Liquidos()) FDataSetLiquido->Append({chave.first, chave.second, liquido});
}

namespace {

std::unique_ptr<report::ReportDataset> DatasetLista(const char* nome, const std::vector<TLinhaListaRecibo>& linhas) {
    auto d = std::make_unique<report::ReportDataset>(nome);
    using K = DbValue::Kind;
    // Names and types stand in the order of the values appended below, which must be kept when a
    // field is added. The last one is derived: the desconto flag becomes the heading text of its
    // side.
    const std::pair<const char*, K> campos[] = {
        {"BDCODEMP", K::Integer},    {"BDCODCOL", K::Integer},     {"BDNOMCOL", K::Text},       {"BDCLAVER", K::Text},
        {"BDORDEMVER", K::Integer},  {"BDCODVER", K::Integer},     {"BDREFV", K::Currency},     {"BDREFAUXV", K::Currency},
        {"BDDESCVER", K::Text},      {"BDDESCREDVER", K::Text},    {"BDPROVENTO", K::Currency}, {"BDPROVENTOOUTROS", K::Currency},
        {"BDFLAG", K::Integer},      {"BDTIPOVERBA", K::Text}};
    for (const auto& [campo, tipo] : campos) d->AddField(campo, tipo);
    for (const TLinhaListaRecibo& l : linhas)
        d->Append({l.BDCODEMP, l.BDCODCOL, l.BDNOMCOL, l.BDCLAVER, l.BDORDEMVER, l.BDCODVER, l.BDREFV, l.BDREFAUXV,
                   l.BDDESCVER, l.BDDESCREDVER, l.BDPROVENTO, l.BDPROVENTOOUTROS, l.BDFLAG,
                   l.desconto ? "DEDUÇÕES" : "VERBAS RESCISÓRIAS"});
    return d;
}

}  // namespace

// The lists of pay items: the blank form page by page, earnings then deductions of each page;
// the list by classification per employee.
void TfrRelatorioReciboRescisao::MontaListas(report::Report& r) {
    const bool branco = IsFormularioBranco();
    FDataSetFuc = std::make_unique<report::ReportDataset>("Dados");
    DbRows porPagina;
    porPagina.columns = cabecalho_.columns;
    DbColumn flag;
    flag.name = "BDFLAG";
    flag.type = DbType::Integer;
    // Added after the header's own columns, because the page number is appended at the end of each
    // copied row.
    porPagina.columns.push_back(flag);
    const int emp = cabecalho_.IndexOf("BDCODEMP"), col = cabecalho_.IndexOf("BDCODCOL");
    std::map<std::pair<int, int>, std::vector<int>> paginas;
    // Collects the page numbers of each employee in the order in which listas_ gives them.
    for (const auto& [e, c, p] : listas_->Paginas()) paginas[{e, c}].push_back(p);
    for (const DbRow& row : cabecalho_.rows) {
        const auto achou = paginas.find({row[static_cast<size_t>(emp)].AsInt32(), row[static_cast<size_t>(col)].AsInt32()});
        // The header row is repeated once per page with its number in BDFLAG: pages 1, 2 and 3
        // give three rows. An employee without pages still gets page 1, so his heading is printed.
        for (int p : achou == paginas.end() ? std::vector<int>{1} : achou->second) {
            DbRow copia = row;
            copia.push_back(p);
            porPagina.rows.push_back(std::move(copia));
        }
    }
    // Loaded before the details are linked to it. The value provider and the report functions read
    // this dataset too, whichever list is printed.
    FDataSetFuc->Load(std::move(porPagina));
    FDataSetProv = DatasetLista("Dados Proventos", listas_->Proventos());
    FDataSetDesc = DatasetLista("Dados Descontos", listas_->Descontos());
    r.AddDataset(*FDataSetFuc);
    r.AddDataset(*FDataSetProv);
    r.AddDataset(*FDataSetDesc);
    AdicionaResponsaveis(r);
    r.title = kTitulo;
    setReportFunctions(r);
    r.SetValueProvider([this](std::string_view nome) { return frxUserDataSetGetValue(nome); });

    const double largura = r.page.width - r.page.left - r.page.right;
    const report::ReportFont titulo{"DejaVu Sans", 10, true}, secao{"DejaVu Sans", 7, true}, texto{"DejaVu Sans", 7};
    // Draws one boxed line of a pay item from the dataset given as prefix. A row with BDCODVER 0
    // leaves code, reference and amount blank but keeps the box and the description.
    auto linha = [&](report::ReportBand& band, const std::string& ds) {
        band.height = 5;
        band.AddRect(0, 0, largura, 5);
        band.AddText(1, 0.5, 15, 4, "[IIF(" + ds + "BDCODVER = 0, '', " + ds + "BDCODVER)]", report::ReportAlign::Left, texto);
        // The description ends shortly before the reference column. With a usable width of 190 it
        // runs from 17 to 127, the reference from 128 to 150 and the amount from 152 to 189.
        band.AddText(17, 0.5, largura - 80, 4, "[" + ds + "BDDESCVER]", report::ReportAlign::Left, texto);
        band.AddText(largura - 62, 0.5, 22, 4, "[IIF(" + ds + "BDCODVER = 0, '', FormatNumber(" + ds + "BDREFV, 2))]",
                     report::ReportAlign::Right, texto);
        band.AddText(largura - 38, 0.5, 37, 4, "[IIF(" + ds + "BDCODVER = 0, '', FormatNumber(" + ds + "BDPROVENTO, 2))]",
                     report::ReportAlign::Right, texto);
    };
    if (branco) {
        FDataSetProv->SetIndexFieldNames("BDCODEMP;BDCODCOL;BDFLAG;BDORDEMVER;BDCODVER");
        FDataSetDesc->SetIndexFieldNames("BDCODEMP;BDCODCOL;BDFLAG;BDORDEMVER;BDCODVER");
        // BDFLAG is part of the link, so a page receives the items of that page alone. Linking by
        // employee only would repeat all his items on each of his pages.
        FDataSetProv->SetMaster(FDataSetFuc.get(), "BDCODEMP;BDCODCOL;BDFLAG", "BDCODEMP;BDCODCOL;BDFLAG");
        FDataSetDesc->SetMaster(FDataSetFuc.get(), "BDCODEMP;BDCODCOL;BDFLAG", "BDCODEMP;BDCODCOL;BDFLAG");
        r.master.dataset = "Dados";
        // Every row of "Dados" is one page of one employee here, so each begins on a new sheet.
        r.master.band.startNewPage = true;
        r.master.band.height = 18;
        r.master.band.AddText(0, 0, largura, 6, "[GetTitulo]", report::ReportAlign::Center, titulo);
        r.master.band.AddText(0, 7, largura, 5, "[Dados.BDCODEMP] - [Dados.BDNOMEMP]", report::ReportAlign::Left, texto);
        r.master.band.AddText(0, 12, largura, 5, "[Dados.BDCODCOL] - [Dados.BDNOMCOL]   Folha [Dados.BDFLAG]",
                              report::ReportAlign::Left, texto);
        for (const char* ds : {"Dados Proventos", "Dados Descontos"}) {
            report::ReportDataBand d;
            d.dataset = ds;
            d.header.height = 5;
            d.header.AddText(1, 0.5, largura - 2, 4, std::string(ds) == "Dados Proventos" ? "PROVENTOS" : "DESCONTOS",
                             report::ReportAlign::Left, secao);
            // The dataset name contains a blank and therefore has to be quoted inside the
            // expressions.
            linha(d.band, std::string("\"") + ds + "\".");
            r.master.details.push_back(std::move(d));
        }
        return;
    }
    // Here the report runs over the pay item rows, and the employee appears as a group around
    // them. That is why the value provider looks at the item dataset for this model.
    r.master.dataset = "Dados Proventos";
    report::ReportGroup colaborador;
    colaborador.name = "Colaborador";
    // The dot keeps the two codes apart: company 1 with employee 23 gives "1.23" and company 12
    // with employee 3 gives "12.3", where both would read "123" without it.
    colaborador.condition = "\"Dados Proventos\".BDCODEMP + '.' + \"Dados Proventos\".BDCODCOL";
    colaborador.header.height = 12;
    colaborador.startNewPage = true;
    colaborador.header.AddText(0, 0, largura, 6, "[GetTitulo]", report::ReportAlign::Center, titulo);
    colaborador.header.AddText(0, 7, largura, 5,
                               "[\"Dados Proventos\".BDCODCOL] - [\"Dados Proventos\".BDNOMCOL]",
                               report::ReportAlign::Left, texto);
    if (IsListaGRRF()) {
        // The GRRF's own figures of the termination: the indemnified notice and its FGTS.
        colaborador.header.height = 17;
        colaborador.header.AddText(0, 12, largura, 5,
                                   "Base aviso prévio indenizado: [FormatNumber(BDBASEAVISOINDENIZADO, 2)]   "
                                   "FGTS aviso prévio indenizado: [FormatNumber(BDVALORAVISOINDENIZADO, 2)]",
                                   report::ReportAlign::Left, texto);
    }
    r.master.groups.push_back(std::move(colaborador));
    linha(r.master.band, "\"Dados Proventos\".");
    r.master.band.AddText(largura - 100, 0.5, 36, 4, "[\"Dados Proventos\".BDTIPOVERBA]", report::ReportAlign::Left, texto);
}

std::string TfrRelatorioReciboRescisao::DocumentoResponsavel(std::string_view documento) {
    const std::string doc(Trim(documento));
    // The number of digits tells the kind of document, whatever its punctuation:
    // "00.000.000/0000-00" has 14 and is labelled CNPJ. The text itself is printed as it was
    // written, and any other length goes without a label.
    switch (OnlyDigits(doc).size()) {
        case 11: return "CPF: " + doc;
        case 12: return "CEI: " + doc;
        case 14: return "CNPJ: " + doc;
        default: return doc;
    }
}

// A partner typed signs for his company; without one the company's responsible partners are still
// read for the template's "Dados Responsáveis", and the company itself signs.
void TfrRelatorioReciboRescisao::AbreResponsaveis(const SqlCommand& empresas, int competencia) {
    // A disabled field is treated as empty, so a partner counts only for the models that print a
    // signature.
    const bool informado = edCodSoc->Enabled() && !edCodSoc->Selecao().Vazia();
    // A partner chosen by hand is printed even when his register does not mark him responsible.
    if (informado)
        FSocioDAO->GetSelectSocios(empresas, edCodSoc->GetSQLMultiSelectString("BDCODSOC"), competencia);
    else
        FSocioDAO->GetSelectTodosSociosResponsaveis(empresas, {}, competencia);
    responsaveis_ = FSocioDAO->RowsHeld();
    // This map holds row positions in responsaveis_, so it has to be rebuilt whenever those rows
    // are replaced.
    responsavelPorEmpresa_.clear();
    // Leaving the map empty is what makes the company sign: ResponsavelDaEmpresa then finds
    // nobody, although the rows of the responsible partners are loaded for the template.
    if (!informado) return;
    const int emp = responsaveis_.IndexOf("BDCODEMP");
    // A later partner of the same company does not replace an earlier one, because emplace keeps
    // the existing entry.
    for (size_t i = 0; i < responsaveis_.rows.size(); ++i)
        responsavelPorEmpresa_.emplace(responsaveis_.rows[i][static_cast<size_t>(emp)].AsInt32(), i);
}

void TfrRelatorioReciboRescisao::AdicionaResponsaveis(report::Report& r) {
    FDataSetResponsaveis = std::make_unique<report::ReportDataset>("Dados Responsáveis");
    FDataSetResponsaveis->Load(responsaveis_);
    // Without rows the dataset is not registered in the report. The link that follows needs
    // FDataSetFuc, so both callers create that one first.
    if (responsaveis_.rows.empty()) return;
    FDataSetResponsaveis->SetIndexFieldNames("BDCODEMP");
    FDataSetResponsaveis->SetMaster(FDataSetFuc.get(), "BDCODEMP", "BDCODEMP");
    r.AddDataset(*FDataSetResponsaveis);
}

// Points into responsaveis_ and is valid until those rows are read again. A null means that no
// partner was chosen for this company, and the callers then use the company's own data.
const DbRow* TfrRelatorioReciboRescisao::ResponsavelDaEmpresa(const DbValue& empresa) const {
    if (empresa.IsNull()) return nullptr;
    const auto achou = responsavelPorEmpresa_.find(empresa.AsInt32());
    return achou == responsavelPorEmpresa_.end() ? nullptr : &responsaveis_.rows[achou->second];
}

std::optional<DbValue> TfrRelatorioReciboRescisao::frxUserDataSetGetValue(std::string_view nome) const {
    // Names are compared in upper case, so a template may write them in any case. A name not
    // handled here gives nullopt, as does a dataset that is missing or at its end.
    const std::string n = ToUpper(nome);
    if (n == "BDBASEAVISOINDENIZADO" || n == "BDVALORAVISOINDENIZADO") {
        // The lists by classification run on their pay-item rows, the ministry's forms on the employees.
        const report::ReportDataset* atual = IsListaClassificacao() ? FDataSetProv.get() : FDataSetFuc.get();
        if (atual == nullptr || atual->Eof()) return std::nullopt;
        const auto achou =
            avisosIndenizados_.find({atual->Value("BDCODEMP").AsInt32(), atual->Value("BDCODCOL").AsInt32()});
        // An employee without an entry gets a default one and prints a zero base and a zero FGTS.
        const TAvisoIndenizado a = achou == avisosIndenizados_.end() ? TAvisoIndenizado{} : achou->second;
        // The FGTS is cut after the second decimal, not rounded: 8% of 1,000.99 is 80.0792 and
        // prints 80.07, the same result as a base of 1,000.99 would lose by rounding up to 80.08.
        return DbValue(n == "BDBASEAVISOINDENIZADO" ? a.base : a.base.Percent(a.percentualFGTS, 2, RoundingRule::Truncate));
    }
    if (!FDataSetFuc || FDataSetFuc->Eof()) return std::nullopt;
    auto texto = [&](const char* campo) {
        const DbValue& v = FDataSetFuc->Value(campo);
        return v.IsNull() ? std::string() : v.AsString();
    };
    if (n == "NOMERESPONSAVEL" || n == "CPFRESPONSAVEL") {
        // The signer is sought by the company of the current employee, so in a run of several
        // companies the signature changes with it. Name and document must come from the same
        // source: both from the partner or both from the company.
        const DbRow* socio = ResponsavelDaEmpresa(FDataSetFuc->Value("BDCODEMP"));
        auto doSocio = [&](const char* campo) {
            const DbValue& v = (*socio)[static_cast<size_t>(responsaveis_.IndexOf(campo))];
            return v.IsNull() ? std::string() : v.AsString();
        };
        if (n == "NOMERESPONSAVEL") return DbValue(socio != nullptr ? doSocio("BDNOMSOC") : texto("BDNOMEMP"));
        if (socio == nullptr) return DbValue(DocumentoResponsavel(texto("BDCNPJEMP")));
        // A partner that is a company without its document signs by the CPF of who answers for it.
        std::string documento = doSocio("BDCGCCEISOC");
        // Decided by the digits, so a document field that holds nothing but punctuation also
        // counts as empty.
        if (OnlyDigits(documento).empty()) documento = doSocio("BDCPFRESPLEGALSOC");
        return DbValue(DocumentoResponsavel(documento));
    }
    if (n == "BDTIPOAVISOPREVIO") {
        const DbValue& v = FDataSetFuc->Value("BDTIPOAVPREV");
        // The stored number is checked against the range of TAvPResc before the cast. A null
        // becomes -1, falls outside the range and prints an empty text, as an unknown number does.
        const int tipo = v.IsNull() ? -1 : v.AsInt32();
        return DbValue(std::string(tipo >= 0 && tipo <= static_cast<int>(TAvPResc::aprSem_Data)
                                       ? getStrType(static_cast<TAvPResc>(tipo))
                                       : ""));
    }
    if (n == "BDDATAAVISOPREVIO") {
        const DbValue& v = FDataSetFuc->Value("BDDATAAVPREVIO");
        return DbValue(v.IsNull() ? std::string() : v.AsDate().ToString());
    }
    if (n == "ENTIDADE_SINDICATO" || n == "CNPJ_SINDICATO") {
        // Rural and domestic-like links print no union; an employee of no union registered at the
        // ministry prints the ministry's own code and CNPJ, as the form asks.
        const DbValue& vinculo = FDataSetFuc->Value("BDVINCEMPCOL");
        // For the links 2, 3, 12 and 13 both the union's code and its CNPJ are left empty, before
        // the default for missing unions can apply.
        if (!vinculo.IsNull() && (vinculo.AsInt32() == 2 || vinculo.AsInt32() == 3 || vinculo.AsInt32() == 12 ||
                                  vinculo.AsInt32() == 13))
            return DbValue(std::string());
        const std::string entidade = texto("BDCODCEDENTETRAB");
        // Punctuation is removed just to see whether a code exists: "000.-" still has digits,
        // while ".-/" counts as none. When there is one, it is printed with its original
        // punctuation.
        std::string semSinais;
        for (unsigned char c : entidade)
            if (std::isalnum(c)) semSinais += static_cast<char>(c);
        if (n == "ENTIDADE_SINDICATO") return DbValue(semSinais.empty() ? std::string("999.000.000.00000-3") : entidade);
        if (semSinais.empty()) return DbValue(std::string("37.115.367/0035-00 - Ministério do Trabalho e Emprego - MTE"));
        return DbValue(texto("BDCNPJSINTRAB") + " - " + texto("BDDESCSINTRAB"));
    }
    return std::nullopt;
}

void TfrRelatorioReciboRescisao::setReportFunctions(report::Report& r) {
    // Taken once by value, so the title and the calculation type stay the same for the whole
    // report even if the list on the screen changes later.
    const bool complementar = cbTipoFoha->ItemIndex() == 1;
    r.AddFunction("GetTitulo", "function GetTitulo:String", "Rescisão", "Retorna o titulo do relatório.",
                  [complementar](const std::vector<DbValue>&) {
                      return DbValue(std::string(kTitulo) + (complementar ? " (Complementar)" : ""));
                  });
    r.AddFunction("TipoCalculoQTZ", "function TipoCalculoQTZ:String", "Vek Report", "Retorna o tipo de calculo do relatório.",
                  [complementar](const std::vector<DbValue>&) { return DbValue(complementar ? "07" : "01"); });
    r.AddFunction("MaiorRemuneracaoToString", "function MaiorRemuneracaoToString:String", "Rescisão",
                  "Retorna o valor correspondente a maior remuneração, formatado como String.",
                  [this](const std::vector<DbValue>&) {
                      // With one employee the amount on the screen applies, including a typed one.
                      // For several the salary read for the current employee is used, and one
                      // without data prints zero.
                      if (edMaiorRemuneracao->Enabled()) return DbValue(edMaiorRemuneracao->GetValor().ToString(2));
                      Currency salario;
                      if (FDataSetFuc && !FDataSetFuc->Eof()) {
                          const auto achou = salariosUltimos_.find(
                              {FDataSetFuc->Value("BDCODEMP").AsInt32(), FDataSetFuc->Value("BDCODCOL").AsInt32()});
                          if (achou != salariosUltimos_.end()) salario = achou->second;
                      }
                      return DbValue(salario.ToString(2));
                  });
    r.AddFunction("GetComplemento",
                  "function GetComplemento(prComplemento : String; prChaveConf: Integer; prCodVer: Integer):String",
                  "Rescisão", "Retorna o complemento da descrição do grupo de verbas de rescisão, formatado como String.",
                  [this](const std::vector<DbValue>& a) {
                      if (a.size() != 3) throw Error("GetComplemento recebe 3 argumentos.");
                      // Null arguments are accepted as zero, while a wrong number of them raises
                      // an error.
                      const int chave = a[1].IsNull() ? 0 : a[1].AsInt32(), verba = a[2].IsNull() ? 0 : a[2].AsInt32();
                      TLinhaComplemento linha;
                      // The complement belongs to the employee of the current earnings row. At the
                      // end of that dataset the line keeps its default values, and the text is
                      // interpreted without an employee.
                      if (FDataSetProv && !FDataSetProv->Eof())
                          linha = {FDataSetProv->Value("BDCODEMP").AsInt32(), FDataSetProv->Value("BDCODCOL").AsInt32(), verba};
                      const TContextoComplemento contexto{*complementos_, linha, ckArredondarAvos->Checked()};
                      return DbValue(GetInterpretaComplemento(a[0].IsNull() ? "" : a[0].AsString(), chave, verba, contexto));
                  });
    r.AddFunction("PosicionaCDSDados", "procedure PosicionaCDSDados(pCodEmp, prCodCol, prNomCol : Integer)", "Rescisão",
                  "Posiciona nos dados do funcionário para impressão da rescisão.", [this](const std::vector<DbValue>& a) {
                      if (a.size() != 3) throw Error("PosicionaCDSDados recebe 3 argumentos.");
                      // The arguments arrive as company, employee, name, but the alphabetical key
                      // has the name in the middle, hence a[2] before a[1]. The result tells
                      // whether the row was found.
                      const bool achou = OrdemAlfabetica()
                                             ? FDataSetFuc->Locate("BDCODEMP;BDNOMCOL;BDCODCOL", {a[0], a[2], a[1]})
                                             : FDataSetFuc->Locate("BDCODEMP;BDCODCOL", {a[0], a[1]});
                      return DbValue(achou);
                  });
    r.AddFunction("GetCodAfastamento", "function GetCodAfastamento(prCodHomologNet, prCodSaque : String) : String",
                  "Rescisão", "Retorna o código do afastamento (Saque ou HomologNet).", [this](const std::vector<DbValue>& a) {
                      if (a.size() != 2) throw Error("GetCodAfastamento recebe 2 argumentos.");
                      auto t = [](const DbValue& v) { return v.IsNull() ? std::string() : v.AsString(); };
                      // Nulls become empty texts before the choice, so an employee without a code
                      // prints nothing instead of failing.
                      return DbValue(GetCodAfastamento(t(a[0]), t(a[1])));
                  });
}


}  // namespace pm
