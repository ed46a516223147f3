/*
 * Runs and lays out the accrual report shared by the 13th salary and vacation screens; a
 * descriptor supplies what differs, such as titles, columns, line signs and the manager to query.
 * A preview click checks the competence, builds one filter and reads the selection, which then
 * feeds either the print data sets or the export ones. The base click follows, and the report
 * calls back into this screen for names, balances and totals. Balances are read lazily from the
 * selection the run saved, so the screen must outlive the report's evaluation.
 */
#include "calc/general/TfrRelatorioProvisao_Padrao.h"

#include <algorithm>
#include <cstdlib>
#include <set>

#include "calc/general/GeraRegitrosExportacao.h"
#include "calc/general/TConsultaProvisao.h"
#include "platform/core/Currency.h"
#include "platform/core/TReferencia_VEK.h"
#include "platform/core/Texts.h"
#include "platform/dao/TCONF_CONTAS_ONLINEMGR.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/paycontrols/provisao/TTaxasEmpresa.h"
#include "platform/paycontrols/verbas/TProvisaoMGR.h"
#include "platform/report/Report.h"
#include "platform/staff/company/TEmpresasMGR.h"
#include "platform/staff/managers/TRH_COLCON_DOCREFMGR.h"
#include "platform/ui/TApplication.h"
#include "platform/ui/TCheckBox.h"
#include "platform/ui/TComboBox.h"
#include "platform/ui/TEdit_Competencia_VEK.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TSpeedButton.h"
#include "platform/vekcontrols/TComboReportSelect_VEK.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols/TInconsistencias_VEK.h"
#include "platform/vekcontrols/TListaObj.h"
#include "platform/vekcontrols/TPackages_Padrao_VEK.h"
#include "platform/vekcontrols/TString_Padrao_VEK.h"
#include "platform/vekcontrols/TfrStatusProcesso.h"
#include "platform/veklink/THostContext.h"

namespace pm {
namespace {

using report::ReportAlign;
using report::ReportFont;

// Walks a manager's whole result into memory. The fields are looked up once, in column order, and
// each gives the value of the row the cursor is on, so every row lines up with linhas.columns. An
// empty result still brings its columns; the cursor is left at the end.
DbRows Linhas(TDAOFactory& dao) {
    DbRows linhas;
    std::vector<const TDAOField*> campos;
    for (int i = 0; i < dao.FieldCount(); ++i) {
        linhas.columns.push_back(dao.Column(i));
        campos.push_back(&dao.FN(linhas.columns.back().name));
    }
    for (dao.First(); !dao.Eof(); dao.Next()) {
        DbRow& row = linhas.rows.emplace_back();
        for (const TDAOField* campo : campos) row.push_back(campo->Value());
    }
    return linhas;
}

std::vector<int64_t> CodigosDaSelecao(const std::vector<int>& codigos) { return {codigos.begin(), codigos.end()}; }

// Each typed range becomes a from-to pair, in the same order; a selection without ranges gives an
// empty list.
TFiltroRelatorioProvisao::TFaixas Faixas(const TSelecaoCodigos& selecao) {
    TFiltroRelatorioProvisao::TFaixas faixas;
    for (const auto& f : selecao.faixas) faixas.emplace_back(f.de, f.ate);
    return faixas;
}

// The employees' rows by company and employee.
std::map<std::pair<int, int>, std::vector<DbRow>> PorColaborador(const DbRows& linhas) {
    // An employee may own several rows, and they stay in the order read; SaldoProvisao adds them
    // up.
    std::map<std::pair<int, int>, std::vector<DbRow>> mapa;
    // Both columns are required in the result, since their positions index every row directly.
    const int e = linhas.IndexOf("BDCODEMP"), c = linhas.IndexOf("BDCODCOL");
    for (const DbRow& r : linhas.rows)
        mapa[{r[static_cast<size_t>(e)].AsInt32(), r[static_cast<size_t>(c)].AsInt32()}].push_back(r);
    return mapa;
}

// The record fields the export model prints before the numbered columns, with their titles.
std::vector<std::pair<const char*, const char*>> CamposExportacao(const TDescritorRelatorioProvisao& d) {
    // This one list serves twice: the run asks the query for these fields, and MontaExportacao
    // prints them in this order. A field added here is therefore both fetched and printed, and
    // widens the page by one column.
    return {{"BDCODEMP", "Empresa"}, {"BDCODCOL", "Colaborador"}, {"BDNOMCOL", "Nome"}, {d.colunaCompetencia, "Competência"},
            {"BDCODTPCC", "Centro/tomador"}};
}

}  // namespace

// The descriptor is stored before the body runs, which the AddReport calls below depend on,
// because cbModeloMostraDado compares against it.
TfrRelatorioProvisao_Padrao::TfrRelatorioProvisao_Padrao(TComponent* owner, const TDescritorRelatorioProvisao& d)
    : TfrRelatorio_Colaborador_Padrao_Folha_Filtro(owner), descritor_(d) {
    SetCaption(d.caption);
    // Drops the first character of the class name, so "TfrAbc" would give "frAbc". The name may
    // not be empty: substr(1) throws on an empty string.
    SetNameFormRel(std::string(d.classe).substr(1));
    lbCompetencia = Add<TLabel>("lbCompetencia");
    lbCompetencia->SetCaption("Competência:");
    edCompetencia = Add<TEdit_Competencia_VEK>("edCompetencia");
    lbTipoImpressao = Add<TLabel>("lbTipoImpressao");
    lbTipoImpressao->SetCaption("Tipo de impressão:");
    cbTipoImpressao = Add<TComboBox>("cbTipoImpressao");
    cbTipoImpressao->SetStyle(TComboBoxStyle::csDropDownList);
    // The order of the items is a contract: index 1 means "by cost centre" in the filter, in
    // GetImprimirCabecalhoTomador and in MontaImpressao.
    cbTipoImpressao->Items().Add("Agrupada");
    cbTipoImpressao->Items().Add("Centro de custo");
    cbTipoImpressao->SetItemIndex(0);
    lbModelo = Add<TLabel>("lbModelo");
    lbModelo->SetCaption("Modelo:");
    cbModelo = Add<TComboReportSelect_VEK>("cbModelo");
    // The text shown for each model is also how cbModeloChange recognises the export model, so the
    // two models need different texts.
    cbModelo->AddReport(d.modelo, cbModeloMostraDado(d.modelo));
    cbModelo->AddReport(d.modeloExportacao, cbModeloMostraDado(d.modeloExportacao));
    cbModelo->SetItemIndex(0);
    // Connected after the first item is chosen, as the handler touches check boxes that are
    // created only below. FormShow calls it by hand to set the initial state.
    cbModelo->OnChange = Method(this, &TfrRelatorioProvisao_Padrao::cbModeloChange);
    ckApenasTotais = Add<TCheckBox>("ckApenasTotais");
    ckApenasTotais->SetCaption("Somente totais");
    ckImprimirResumoContabil = Add<TCheckBox>("ckImprimirResumoContabil");
    ckImprimirResumoContabil->SetCaption("Resumo contábil");
    ckDesconsiderarPagamentoAd13 = Add<TCheckBox>("ckDesconsiderarPagamentoAd13");
    ckDesconsiderarPagamentoAd13->SetCaption("Não baixar adiantamento de 13º");
    // Where the descriptor lacks this option the box is hidden, and the code that reads it tests
    // the descriptor flag as well.
    ckDesconsiderarPagamentoAd13->SetVisible(d.naoBaixarAdiantamento);
    spApuracao = Add<TSpeedButton>("spApuracao");
    spApuracao->SetCaption("Apuração");
    spApuracao->SetHint(d.dicaApuracao);
    spApuracao->OnClick = Method(this, &TfrRelatorioProvisao_Padrao::spApuracaoClick);
}

TfrRelatorioProvisao_Padrao::~TfrRelatorioProvisao_Padrao() = default;

void TfrRelatorioProvisao_Padrao::FormCreate() {
    TfrRelatorio_Colaborador_Padrao_Folha_Filtro::FormCreate();
    DbContext& db = Servico<DbContext>();
    // Three instances of the same manager, so that the selection, the balances and the initial
    // balances each have their own result. The last two are queried later, possibly while the
    // report is being evaluated.
    FDAOProv = descritor_.manager(db, this);
    FDAOSaldo = descritor_.manager(db, this);
    FDAOSaldoInicial = descritor_.manager(db, this);
    // The order of the fields is the order of the values in the Append calls of
    // CarregaResumoContabil; change both together.
    FCdsResumoContabil.AddField("BDCODEMP", DbValue::Kind::Integer);
    FCdsResumoContabil.AddField("BDCONTA", DbValue::Kind::Integer);
    FCdsResumoContabil.AddField("BDCLASSIFICACAO", DbValue::Kind::Text, 100);
    FCdsResumoContabil.AddField("bdnomeconta", DbValue::Kind::Text, 300);
    FCdsResumoContabil.AddField("bddebito", DbValue::Kind::Currency);
    FCdsResumoContabil.AddField("bdcredito", DbValue::Kind::Currency);
    // Filled by position too, with one row per company and line kind that explains which side a
    // positive or negative amount goes to.
    FCdsLinhasContab.AddField("BDCODEMP", DbValue::Kind::Integer);
    FCdsLinhasContab.AddField("BDCODLINHA", DbValue::Kind::Integer);
    FCdsLinhasContab.AddField("BDORDEM", DbValue::Kind::Text, 10);
    FCdsLinhasContab.AddField("BDDESCLINHA", DbValue::Kind::Text, 300);
    FCdsLinhasContab.AddField("BDPOSITIVO", DbValue::Kind::Text, 300);
    FCdsLinhasContab.AddField("BDNEGATIVO", DbValue::Kind::Text, 300);
}

void TfrRelatorioProvisao_Padrao::FormShow() {
    TfrRelatorio_Colaborador_Padrao_Folha_Filtro::FormShow();
    if (edCompetencia->IsEmpty()) {
        // The station's own reference wins over the general one; when both are 0 the field stays
        // empty, and the preview will ask for a competence. A competence already in the field is
        // kept.
        const int estacao = Host().GetRefMicro() != 0 ? Host().GetRefMicro() : Host().WP_REFERENCIA();
        if (estacao != 0) edCompetencia->SetData_AnoMesBD(estacao);
    }
    // Brings the enabled and visible controls in line with the model selected, without waiting for
    // the user to change it.
    cbModeloChange(cbModelo);
}

// [company, employee, competence] as texts, as the accrual run hands them.
void TfrRelatorioProvisao_Padrao::SetListaObj(const TListaObj& lista) {
    TfrRelatorio_Colaborador_Padrao_Folha_Filtro::SetListaObj(lista);
    const auto texto = [&](int i) -> std::string {
        // An item of another type, or none, reads as an empty text, and empty texts leave their
        // field untouched.
        const auto* s = lista.As<TString_Padrao_VEK>(i);
        return s != nullptr ? std::string(Trim(s->GetValor())) : std::string();
    };
    // All three positions are expected; a shorter list is ignored as a whole, even if it has a
    // company.
    if (lista.Count() < 3) return;
    if (const std::string e = texto(0); !e.empty()) {
        edCODEMP->SetText(e);
        edCODEMP->AtualizaDescricao();
    }
    if (const std::string c = texto(1); !c.empty()) {
        edCODCOLCON->SetText(c);
        edCODCOLCON->AtualizaDescricao();
    }
    // A text that is no valid reference leaves the competence as it was, rather than clearing it.
    if (const auto r = TReferencia_VEK::TryParse(texto(2)); r && !r->IsEmpty()) edCompetencia->SetData_AnoMesBD(r->GetAnoMesDB());
}

std::string TfrRelatorioProvisao_Padrao::getTituloRelatorio() const {
    return std::string(descritor_.titulo) + std::string(edCompetencia->Text());
}

std::string TfrRelatorioProvisao_Padrao::GetNomeArquivoPDF() const {
    const int empresa = EmpresaInformada();
    const int colaborador = ColaboradorInformado();
    // "0" holds the place of the PIS when the report is not for a single employee, so the name
    // keeps the same number of parts.
    std::string pis = "0";
    if (colaborador > 0) {
        TRH_COLCON_DOCREFMGR documentos(Servico<DbContext>(), nullptr, false);
        // Only the digits are kept, so punctuation in the stored number does not reach the file
        // name.
        pis = OnlyDigits(documentos.getPis(empresa, colaborador));
    }
    TEmpresasMGR empresas(Servico<DbContext>(), nullptr, false);
    // The parts are the descriptor's name, "CC" for totals only, then company nickname, PIS and
    // competence joined by underscores.
    return std::string(descritor_.nomePdf) + (ckApenasTotais->Checked() ? "CC" : "") + "_" +
           empresas.getApelidoEmpresa(empresa) + "_" + pis + "_" + std::to_string(edCompetencia->GetData_AnoMesBD());
}

// Gives the text the combo shows for a model's internal name; a name the descriptor does not know
// is shown as it is.
std::string TfrRelatorioProvisao_Padrao::cbModeloMostraDado(const std::string& modelo) const {
    if (modelo == descritor_.modelo) return descritor_.modeloTexto;
    if (modelo == descritor_.modeloExportacao) return descritor_.modeloExportacaoTexto;
    return modelo;
}

// The export model is for the spreadsheet exports: what only prints (or writes documents) leaves.
void TfrRelatorioProvisao_Padrao::cbModeloChange(TObject*) {
    // The model is told by its displayed text, ignoring case and outer spaces. FModeloExportacao
    // then steers the whole run: the filter, the data sets loaded and the layout built.
    FModeloExportacao = ToUpper(Trim(cbModelo->Text())) == ToUpper(descritor_.modeloExportacaoTexto);
    for (TCheckBox* c : {ckApenasTotais, ckImprimirResumoContabil, ckDesconsiderarPagamentoAd13})
        c->SetEnabled(!FModeloExportacao);
    cbTipoImpressao->SetEnabled(!FModeloExportacao);
    lbTipoImpressao->SetEnabled(!FModeloExportacao);
    for (TSpeedButton* b : {spPreviaImpressao, spExportaPDF}) b->SetVisible(!FModeloExportacao);
    // the export model writes spreadsheets only: XLSX or CSV
    if (FModeloExportacao && cbFormatoExportacao->ItemIndex() != 1 && cbFormatoExportacao->ItemIndex() != 2)
        cbFormatoExportacao->SetItemIndex(1);
    // Header and footer are both switched off for the spreadsheet and come back when the print
    // model is chosen again.
    FCabecalho.FImprimir = FRodape.FImprimir = !FModeloExportacao;
    setButtonsState();
}

// The calculation button follows the preview button's enabled state, not its visibility, so it
// remains usable while the export model hides the preview.
void TfrRelatorioProvisao_Padrao::setButtonsState() { spApuracao->SetEnabled(spPreviaImpressao->Enabled()); }

void TfrRelatorioProvisao_Padrao::SetStateButton(bool habilitado) {
    TfrRelatorio_Colaborador_Padrao_Folha_Filtro::SetStateButton(habilitado);
    // Repeated after the base has set its own buttons, because spApuracao copies the state the
    // base has just given to the preview.
    setButtonsState();
}

void TfrRelatorioProvisao_Padrao::FormKeyDown(uint16_t& key, TShiftState shift) {
    TfrRelatorio_Colaborador_Padrao_Folha_Filtro::FormKeyDown(key, shift);
    // Runs after the base has handled the key, so these three end up enabled whatever it did to
    // them.
    for (TSpeedButton* b : {spConfigBaixaTarefa, spProtocolar, spApuracao}) b->SetEnabled(true);
}

void TfrRelatorioProvisao_Padrao::spApuracaoClick(TObject*) {
    TListaObj lista;
    // Company, employee and competence travel as trimmed texts, in the same order in which
    // SetListaObj reads such a list.
    for (const TControl* c : std::initializer_list<const TControl*>{edCODEMP, edCODCOLCON, edCompetencia})
        lista.AddString(std::string(Trim(c->Text())));
    TPackages_Padrao_VEK::CarregaFormParamsObj(descritor_.apuracao, Application(), lista);
}

void TfrRelatorioProvisao_Padrao::spConfigPadraoRelClick(TObject* sender) {
    TfrRelatorio_Colaborador_Padrao_Folha_Filtro::spConfigPadraoRelClick(sender);
    // Read only after the base has handled the click, so that the flag and the dropdown reflect
    // the new state.
    FConfigPadraoMarcada = ConfigPadraoMarcada();
    DesabilitarDropdownConfigPadrao(FConfigPadraoMarcada);
}

// The default is of the company: it keeps no employee.
void TfrRelatorioProvisao_Padrao::mmSalvarConfigClick(TObject* sender) {
    edCODCOLCON->SetText("");
    TfrRelatorio_Colaborador_Padrao_Folha_Filtro::mmSalvarConfigClick(sender);
}

void TfrRelatorioProvisao_Padrao::edCODEMPExit(TObject* sender) {
    TfrRelatorio_Colaborador_Padrao_Folha_Filtro::edCODEMPExit(sender);
    // Done after the base handler, so the model can still be chosen whatever that handler did to
    // the combo.
    cbModelo->SetEnabled(true);
}

// ---------------------------------------------------------------------------------------------
// The run.

void TfrRelatorioProvisao_Padrao::spPreviaImpressaoClick(TObject* sender) {
    // Forgets which balances were already handed out; otherwise SaldoProvisao would answer zero
    // for them in this run.
    FListaCamposSaldo.clear();
    if (edCompetencia->IsEmpty() || !edCompetencia->ValidaData()) {
        Informa(kCompetenciaInvalida);
        if (!FProcessoRoboSemDlg && edCompetencia->CanFocus()) edCompetencia->SetFocus();
        return;
    }
    // Kept in a member because the balances are read later, during the print, for this same
    // competence.
    competencia_ = edCompetencia->GetData_AnoMesBD();
    const TReferencia_VEK ref(competencia_);
    const std::string mesAno = ref.GetParseToStr(FmtMonthYearDigits);
    const int empresa = EmpresaInformada();
    const std::string exp = FModeloExportacao ? "EXP" : "";
    // One company gives its code padded to five digits, several give a fixed word: company 12 with
    // the export model yields "E00012", the descriptor's name, "EXP", an underscore and the month
    // and year.
    setExportFileName(empresa > 0 ? "E" + PadLeft(std::to_string(empresa), 5, '0') + descritor_.nomeExportacao + exp + "_" + mesAno
                                  : std::string("EMPRESAS") + descritor_.nomeExportacao + exp + "_" + mesAno);

    TApplication& app = TApplication::For(*this);
    // Without dialogs there is no progress window, so every later use of status tests for null.
    auto* status = FProcessoRoboSemDlg ? nullptr : Create<TfrStatusProcesso>(this, 2);
    // Restores the cursor, empties the list of balances and removes the progress window on every
    // way out, early returns and exceptions included. It holds a reference to the status pointer,
    // not a copy: once the run has destroyed the window and set the pointer to null, nothing is
    // destroyed twice.
    struct Limpeza {
        TfrRelatorioProvisao_Padrao* tela;
        TfrStatusProcesso*& status;
        TApplication& app;
        ~Limpeza() {
            app.SetCursor(TCursor::crDefault);
            tela->FListaCamposSaldo.clear();
            if (status != nullptr) {
                status->Finaliza();
                tela->DestroyComponent(status);
                status = nullptr;
            }
        }
    } limpeza{this, status, app};
    // Set only after the guard exists, so that the hourglass cannot outlast the run.
    app.SetCursor(TCursor::crHourGlass);
    if (status != nullptr) {
        status->SetTexto(0, "Carregando dados");
        status->SetMaximo(0, 3);
        status->SetPosicao(0, 1);
        status->SetMaximo(1, 2);
        status->SetPosicao(1, 1);
        status->Inicia();
    }

    // Widened to 64-bit codes, the form in which the filter, the balance queries and the notes
    // take them.
    const std::vector<int64_t> empresas = CodigosDaSelecao(GetListEmpresas());
    // the employee typed, or the stored ones of the codes selected
    std::vector<int64_t> colaboradores;
    if (const int c = ColaboradorInformado(); c > 0)
        colaboradores.push_back(c);
    else if (!edCODCOLCON->Selecao().Vazia())
        colaboradores = CodigosDaSelecao(edCODCOLCON->SelecaoCadastrada());
    // codes typed of which none is stored select nobody, not everybody
    if (colaboradores.empty() && !edCODCOLCON->Selecao().Vazia()) colaboradores.push_back(0);
    TFiltroRelatorioProvisao filtro;
    filtro.empresas = empresas;
    filtro.colaboradores = colaboradores;
    filtro.competencia = competencia_;
    filtro.situacao = GetTipoSituacao();
    filtro.centros = Faixas(Filtro(edCODTPCC));
    filtro.sindicatos = Faixas(Filtro(edCODSINTRAB));
    filtro.classes = Faixas(Filtro(edCODCLA));
    filtro.funcoes = Faixas(Filtro(edCODTFUC));
    // The descriptor flag is tested first, so a box that is hidden for this report cannot change
    // the selection.
    filtro.naoBaixarAdiantamento = descritor_.naoBaixarAdiantamento && ckDesconsiderarPagamentoAd13->Checked();
    filtro.porCentro = cbTipoImpressao->ItemIndex() == 1;
    filtro.ordemAlfabetica = OrdemAlfabetica();
    // The export has its own row order, asked of the query here; CarregaExportacao and
    // MontaExportacao later set the indexes for it.
    filtro.ordemExportacao = FModeloExportacao;
    // the export fetches only what its model prints
    if (FModeloExportacao) {
        std::vector<const char*> impressos;
        for (const auto& campo : CamposExportacao(descritor_)) impressos.push_back(campo.first);
        // The names are those CamposExportacao prints, added to what the export definition itself
        // needs.
        filtro.colunas = ColunasLidas(descritor_.exportacao(), impressos);
    }
    // what the last run linked goes first
    for (report::ReportDataset* ds : {&dsEmpresas_, &dsProvisao_, &dsTotais_, &FCdsResumoContabil, &FCdsLinhasContab, &FCdsDados,
                                      &FCdsTitulosExp, &FCdsLinhasExp, &FCdsLinhasExpTot, &dsExportacao_})
        ds->SetMaster(nullptr, "", "");
    // Emptied for both models: an export run must not leave the previous print's rows behind.
    dsProvisao_.EmptyRows();
    {
        // The block limits the life of the selection: the print model moves it into dsProvisao_,
        // while the export model only reads it and lets it go before the report is built.
        DbRows selecao = FDAOProv->LinhasRelatorio(filtro);
        // the export model reads its own data sets, made from the selection, never the print's
        if (FModeloExportacao)
            CarregaExportacao(selecao);
        else
            dsProvisao_.Load(std::move(selecao));
    }
    if (status != nullptr) status->SetPosicao(0, 2);

    // Has to run before CarregaTotais, which links dsProvisao_ to the company data set; the
    // summary walks the rows of all companies, and a linked detail would show those of the current
    // one only.
    if (!FModeloExportacao) CarregaResumoContabil(competencia_);
    if (status != nullptr) {
        status->SetPosicao(0, 3);
        status->SetPosicao(1, 1);
    }
    // the balances are read when the template first asks for one (the export model asks none)
    saldosLidos_ = false;
    // Saved for CarregaSaldos, which may run long after this point, when the local lists can no
    // longer be reached from the report's callback.
    empresasSaldo_ = empresas;
    colaboradoresSaldo_ = colaboradores;

    if (!FModeloExportacao) CarregaTotais();
    // Each model looks at its own data set, since the other one is not loaded in this run.
    const bool temDados = FModeloExportacao ? !dsExportacao_.IsEmpty() : !dsProvisao_.IsEmpty();
    if (status != nullptr) {
        // The window goes before any message or preview appears. Setting the pointer to null tells
        // the guard above that its work on the window is done.
        status->Finaliza();
        DestroyComponent(status);
        status = nullptr;
    }
    // A company typed whose rates are missing has no accrual to print: the list says why, in place
    // of "no data" for it.
    Inconsistencias_Padrao_Rel->Clear();
    // Called even when there are rows: some companies may have rates and others not, and the
    // warnings then wait in the list until after the print.
    const bool semTaxas = NotasTaxas(empresas, competencia_);
    if (!temDados && semTaxas) {
        // The list is shown and emptied here, and the "no data" message is skipped because the
        // reason has just been given.
        MostraResultadoSaida(*Inconsistencias_Padrao_Rel);
        Inconsistencias_Padrao_Rel->Clear();
        return;
    }
    if (!temDados) {
        Informa(kSemDados);
        // Focus moves only when somebody is at the screen; it goes to the employee field, or to
        // the company field if the first cannot take it.
        if (!FProcessoRoboSemDlg && !Host().IsServiceZorel()) {
            if (edCODCOLCON->CanFocus())
                edCODCOLCON->SetFocus();
            else if (edCODEMP->CanFocus())
                edCODEMP->SetFocus();
        }
        return;
    }
    // Added before the print but shown after it, together with the rate warnings and whatever the
    // print itself adds to the list.
    NotasCategorias(empresas, colaboradores, competencia_);
    TfrRelatorio_Colaborador_Padrao_Folha_Filtro::spPreviaImpressaoClick(sender);
    // what the print said, and the notes of the employees the accrual leaves out
    MostraResultadoSaida(*Inconsistencias_Padrao_Rel);
    Inconsistencias_Padrao_Rel->Clear();
}

// The companies typed whose rates the accrual needs are missing at the competence: what each
// lacks, one warning a datum. Whether any was noted.
bool TfrRelatorioProvisao_Padrao::NotasTaxas(const std::vector<int64_t>& empresas, int competencia) {
    // With no company in the list there is nobody to check, and the answer is false, so an empty
    // report ends in the "no data" message.
    if (empresas.empty() || competencia == 0) return false;
    bool notou = false;
    for (const std::string& falta : TConsultaProvisao::FaltasDeTaxas(Servico<DbContext>(), empresas, competencia)) {
        Inconsistencias_Padrao_Rel->Add_Atencao(falta);
        notou = true;
    }
    return notou;
}

// The employees of the selection whose eSocial category has no accrual, noted after the print.
void TfrRelatorioProvisao_Padrao::NotasCategorias(const std::vector<int64_t>& empresas,
                                                  const std::vector<int64_t>& colaboradores, int competencia) {
    for (const auto& c : TConsultaProvisao::CategoriasSemProvisao(Servico<DbContext>(), empresas, colaboradores, competencia)) {
        const std::string prefixo =
            "Empresa: " + std::to_string(c.empresa) + ". Colaborador: " + std::to_string(c.colaborador) + " - " + c.nome;
        // Category 111 gets the descriptor's text for intermittent workers; every other category
        // returned by the query gets the second text.
        Inconsistencias_Padrao_Rel->Add_Informativo(
            prefixo + (c.categoria == 111 ? descritor_.notaIntermitente : descritor_.notaVerdeAmarelo));
    }
}

// Reads both sets of balances for the selection the run saved. It is called by SaldoProvisao at
// the first balance requested, so a layout that asks for none never pays for these queries.
void TfrRelatorioProvisao_Padrao::CarregaSaldos() {
    const bool naoBaixar = descritor_.naoBaixarAdiantamento && ckDesconsiderarPagamentoAd13->Checked();
    // For descriptors that start the year without a balance, January gets an empty result on
    // purpose. saldos_ is then empty, and SaldoProvisao falls back to the initial balances for
    // every employee.
    if (descritor_.janeiroSemSaldo && TReferencia_VEK(competencia_).Month() == 1)
        FDAOSaldo->Select_Vazio();
    else
        FDAOSaldo->Select_SaldoProvisoes(empresasSaldo_, colaboradoresSaldo_, competencia_, descritor_.linhaSaldo, naoBaixar);
    // The columns are kept beside the map because SaldoProvisao finds a field's position by its
    // name in them.
    colunasSaldo_ = Linhas(*FDAOSaldo);
    saldos_ = PorColaborador(colunasSaldo_);
    // Cleared even if they are not read again, so that no initial balance of an earlier run
    // survives.
    saldosIniciais_.clear();
    colunasSaldoInicial_ = {};
    if (!FModeloExportacao) {
        FDAOSaldoInicial->Select_SaldoInicial(empresasSaldo_, colaboradoresSaldo_, competencia_, naoBaixar);
        colunasSaldoInicial_ = Linhas(*FDAOSaldoInicial);
        saldosIniciais_ = PorColaborador(colunasSaldoInicial_);
    }
    // Set last: if a query throws, the next balance asked for tries to read again.
    saldosLidos_ = true;
}

// Each balance is handed to the template once per print, so that the totals count it once.
DbValue TfrRelatorioProvisao_Padrao::SaldoProvisao(int empresa, int colaborador, const std::string& campo) {
    // The field name is upper-cased so that a template writing it in another case still counts as
    // the same balance.
    const std::string chave = std::to_string(empresa) + "." + std::to_string(colaborador) + "." + ToUpper(campo);
    // The second request for the same company, employee and field gets zero. When an employee's
    // header is printed under two cost centres, the first shows, say, 500.00 and the second 0.00,
    // and a sum over both stays 500.00.
    if (!FListaCamposSaldo.insert(chave).second) return DbValue(Currency());
    // no run, no balances
    if (!saldosLidos_ && competencia_ != 0) CarregaSaldos();
    // Leaves the result unset when the employee has no rows, but sets it to zero when he has rows
    // and the column is missing. The difference decides whether the initial balances are
    // consulted.
    const auto soma = [&](const std::map<std::pair<int, int>, std::vector<DbRow>>& saldos, const DbRows& colunas,
                          std::optional<Currency>& resultado) {
        const auto s = saldos.find({empresa, colaborador});
        if (s == saldos.end()) return;
        resultado = Currency();
        const int i = colunas.IndexOf(campo);
        if (i < 0) return;
        // the vacation's balance is the sum of the employee's periods and shares
        for (const DbRow& r : s->second) *resultado += r[static_cast<size_t>(i)].AsCurrency();
    };
    std::optional<Currency> resultado;
    soma(saldos_, colunasSaldo_, resultado);
    // The initial balance is only a substitute for an employee absent from saldos_; a balance that
    // exists and adds up to zero is respected and not replaced.
    if (!resultado) soma(saldosIniciais_, colunasSaldoInicial_, resultado);
    // An employee found in neither set has a balance of zero, never null, so the template can
    // always format it.
    return DbValue(resultado.value_or(Currency()));
}

std::string TfrRelatorioProvisao_Padrao::NomeCentroTomador() const {
    // Past the last row there is no record to name, and the text is empty.
    if (dsProvisao_.Eof()) return {};
    const DbValue& tpcc = dsProvisao_.Value("BDCODTPCC");
    // With a centre or client code, the client's name is preferred and the centre's account name
    // fills in when it is blank. Without a code, null or 0, the row belongs to the company itself
    // and shows the company's name.
    if (!tpcc.IsNull() && tpcc.AsInt64() != 0) {
        const std::string tomador(Trim(dsProvisao_.Value("BDNOMETOM").AsString()));
        return tpcc.AsString() + " - " + (tomador.empty() ? std::string(Trim(dsProvisao_.Value("BDNOMCTA").AsString())) : tomador);
    }
    return "(Empresa) " + std::string(Trim(dsProvisao_.Value("BDNOMEMP").AsString()));
}

std::optional<DbValue> TfrRelatorioProvisao_Padrao::UserFunctionRelMedias(std::string_view nome,
                                                                          const std::vector<DbValue>& args) {
    // The template may write the function names in any case. An unknown name gives nullopt, which
    // MontaRelatorio turns into a null value.
    const std::string n = ToUpper(nome);
    if (n == "GETNOMECENTROTOMADOR") return DbValue(NomeCentroTomador());
    if (n == "GETIMPRIMIRCABECALHOTOMADOR") return DbValue(cbTipoImpressao->ItemIndex() == 1);
    if (n == "GETSALDOPROVISAO") {
        // A call with too few arguments is answered with zero and does not mark any balance as
        // handed out.
        if (args.size() < 3) return DbValue(Currency());
        return SaldoProvisao(args[0].AsInt32(), args[1].AsInt32(), args[2].AsString());
    }
    if (n == "GETDESCRICAOLINHA") return DbValue(descritor_.descricaoLinha(args.empty() ? 0 : args[0].AsInt32()));
    return std::nullopt;
}

// ---------------------------------------------------------------------------------------------
// The accounting summary.

void TfrRelatorioProvisao_Padrao::CarregaResumoContabil(int competencia) {
    // Unlinked from the company data set first, so that emptying and filling act on all rows and
    // not on one company's.
    FCdsResumoContabil.SetMaster(nullptr, "", "");
    FCdsLinhasContab.SetMaster(nullptr, "", "");
    FCdsResumoContabil.EmptyRows();
    FCdsLinhasContab.EmptyRows();
    FCdsResumoContabil.SetIndexFieldNames("BDCODEMP;BDCONTA");
    FCdsLinhasContab.SetIndexFieldNames("BDCODEMP;BDCODLINHA");
    // When the summary is not wanted both data sets just stay empty, with their print order set at
    // the end.
    if (ckImprimirResumoContabil->Checked()) {
        DbContext& db = Servico<DbContext>();
        const auto contas = TCONF_CONTAS_ONLINEMGR::CreateMGR(db, this, true, false);
        const TResumoContabilProvisao& resumo = descritor_.resumo;
        // The accounts are looked up as of the first day of the competence.
        const TDateTime_VEK data = TReferencia_VEK(competencia).GetPriDiaToDate();
        int empresaAtual = -1;
        // the account rows by company and account, as they are summed
        std::map<std::pair<int, int>, std::pair<Currency, Currency>> somas;
        // Remembers which company and line kinds already have their legend row.
        std::set<std::pair<int, int>> linhas;
        for (dsProvisao_.First(); !dsProvisao_.Eof(); dsProvisao_.Next()) {
            const int empresa = dsProvisao_.Value("BDCODEMP").AsInt32();
            const int ref = dsProvisao_.Value(descritor_.colunaCompetencia).AsInt32();
            if (empresa != empresaAtual) {
                // The account configuration is loaded once while the company stays the same; rows
                // sorted by company keep this down to one query each.
                contas->SelectPlanoConfigEmp(empresa, 2, ref, false, 1, 0, false);
                empresaAtual = empresa;
            }
            const int linha = dsProvisao_.Value(descritor_.colunaLinha).AsInt32();
            const auto sinal = resumo.sinais.find(linha);
            // Line kinds without a sign in the descriptor take no part in the accounting summary.
            if (sinal == resumo.sinais.end()) continue;
            const auto s = resumo.sufixos.find(linha);
            // The suffix is joined to the formula name to find the account meant for this line
            // kind; without one the plain formula is used.
            const std::string sufixo = s != resumo.sufixos.end() ? s->second : "";
            for (const auto& [formula, coluna] : resumo.medidas) {
                const Currency valor = dsProvisao_.Value(coluna).AsCurrency() * sinal->second;
                // Zero amounts are skipped before the legend is written, so a line kind with
                // nothing to post does not appear there either.
                if (valor.IsZero()) continue;
                if (linhas.insert({empresa, linha}).second) {
                    // The legend follows the sign: for a line with a positive sign a positive
                    // amount is marked "Devedor" and a negative one "Credor"; for a negative sign
                    // the two are swapped.
                    const bool positivo = sinal->second > 0;
                    FCdsLinhasContab.Append({DbValue(empresa), DbValue(linha), dsProvisao_.Value("BDORDEM"),
                                            DbValue(descritor_.descricaoLinha(linha) + (positivo ? " (+)" : " (-)")),
                                            DbValue(positivo ? "Devedor" : "Credor"), DbValue(positivo ? "Credor" : "Devedor")});
                }
                const TCONF_CONTAS_ONLINEMGR::TContas c = contas->getConfiguracao(
                    std::string(formula) + sufixo, data, sufixo.empty() ? 0 : 12, "",
                    dsProvisao_.Value("BDCODCENTRO").AsInt32(), dsProvisao_.Value("BDCTALON").AsString(), false);
                const Currency absoluto = (valor < Currency()) ? -valor : valor;
                // a negative value moves to the other side of both accounts
                const int paraCredito = (valor < Currency()) ? c.debito : c.credito;
                const int paraDebito = (valor < Currency()) ? c.credito : c.debito;
                // An account number below 1 receives nothing; the other side is still posted.
                if (paraCredito >= 1) somas[{empresa, paraCredito}].second += absoluto;
                if (paraDebito >= 1) somas[{empresa, paraDebito}].first += absoluto;
            }
        }
        for (const auto& [chave, soma] : somas) {
            // An account missing from the company's plan is still listed with its amounts, only
            // its classification and name are blank.
            const auto conta = TCONF_CONTAS_ONLINEMGR::ContaDoPlano(db, chave.first, chave.second, competencia);
            FCdsResumoContabil.Append({DbValue(chave.first), DbValue(chave.second), DbValue(conta ? conta->classificacao : ""),
                              DbValue(conta ? conta->nome : ""), DbValue(soma.first), DbValue(soma.second)});
        }
    }
    // From here on the order is the printed one: accounts by classification, legend lines by their
    // order text.
    FCdsResumoContabil.SetIndexFieldNames("BDCODEMP;BDCLASSIFICACAO");
    FCdsLinhasContab.SetIndexFieldNames("BDCODEMP;BDORDEM");
    // The walk above ends past the last row, so the cursor is put back at the start for those who
    // read the data set next.
    dsProvisao_.First();
}

// ---------------------------------------------------------------------------------------------
// The export model.

void TfrRelatorioProvisao_Padrao::CarregaExportacao(const DbRows& selecao) {
    // the model (MontaExportacao) reads the records' fields and values from "Exportacao", none from
    // "Dados" or "LinhasContabeis"; the record fields it does not print were not read and are null
    TRegistrosExportacao r = GeraRegitrosExportacao(
        selecao, descritor_.exportacao(),
        {.ordemAlfabetica = OrdemAlfabetica(), .linhasPorColuna = false, .largasCompactas = true, .dados = false});
    // Links go before rows: the lines data set was tied to FCdsDados by the previous run, and that
    // tie is made again only after everything is loaded.
    for (report::ReportDataset* ds : {&FCdsDados, &FCdsTitulosExp, &FCdsLinhasExp, &FCdsLinhasExpTot, &dsExportacao_}) {
        ds->SetMaster(nullptr, "", "");
        ds->EmptyRows();
    }
    totaisExportacao_.clear();
    const int te = r.totais.IndexOf("BDCODEMP"), to = r.totais.IndexOf("BDORDEM"), tv = r.totais.IndexOf("BDVALORTOT");
    // The totals are copied into the map while r still owns them; the Load below moves the rows
    // away. The key is company and column order, the two arguments of GetTotalExportacao.
    for (const DbRow& l : r.totais.rows)
        totaisExportacao_[{l[static_cast<size_t>(te)].AsInt64(), l[static_cast<size_t>(to)].AsInt32()}] =
            l[static_cast<size_t>(tv)].AsCurrency();

    FCdsDados.Load(std::move(r.dados));
    FCdsTitulosExp.Load(std::move(r.titulos));
    FCdsLinhasExp.Load(std::move(r.linhas));
    FCdsLinhasExpTot.Load(std::move(r.totais));
    dsExportacao_.Load(std::move(r.largasCompactas));
    FCdsTitulosExp.SetIndexFieldNames("BDORDEM");
    FCdsLinhasExpTot.SetIndexFieldNames("BDCODEMP;BDORDEM");
    FCdsLinhasExp.SetIndexFieldNames(descritor_.ordemLinhasExportacao);
    // The same field list serves on both sides of the link, so master and detail must name these
    // fields alike.
    FCdsLinhasExp.SetMaster(&FCdsDados, descritor_.ligacaoLinhasExportacao, descritor_.ligacaoLinhasExportacao);
    // Name or code order is chosen here as in MontaExportacao, so records and printed lines follow
    // the same sequence.
    FCdsDados.SetIndexFieldNames(OrdemAlfabetica() ? descritor_.ordemNome : descritor_.ordemCodigo);
}

// The company totals by line kind, for the print.
void TfrRelatorioProvisao_Padrao::CarregaTotais() {
    // The rows are about to be walked for all companies, so no link may restrict them; the links
    // are made again at the end.
    dsEmpresas_.SetMaster(nullptr, "", "");
    dsProvisao_.SetMaster(nullptr, "", "");
    dsTotais_.SetMaster(nullptr, "", "");
    DbRows empresas, totais;
    DbColumn e;
    e.name = "BDCODEMP";
    e.type = DbType::Integer;
    DbColumn n;
    n.name = "BDNOMEMP";
    n.type = DbType::Varchar;
    n.length = 400;
    empresas.columns = {e, n};
    // The remaining columns are copies of these two, an integer and a text, with only the name
    // changed.
    DbColumn l = e, o = n, d = n;
    l.name = descritor_.colunaLinha;
    o.name = "BDORDEM";
    d.name = "BDDESCLINHA";
    // Four fixed columns come first; the amounts follow from position 4, which the summing below
    // relies on.
    totais.columns = {e, l, o, d};
    for (const TColunaRelatorioProvisao& c : descritor_.colunas) {
        DbColumn v;
        v.name = c.coluna;
        v.type = DbType::BigInt;
        // Amounts are 64-bit integers with four decimal places.
        v.scale = -4;
        totais.columns.push_back(v);
    }
    // Finds the totals row of a company and order text by its position in totais.rows. A position
    // stays right when the vector grows, which a pointer to the row would not.
    std::map<std::pair<int, std::string>, size_t> indice;
    int ultima = -1;
    for (dsProvisao_.First(); !dsProvisao_.Eof(); dsProvisao_.Next()) {
        const int empresa = dsProvisao_.Value("BDCODEMP").AsInt32();
        // A company is added whenever the code changes, so the rows have to arrive grouped by
        // company; one that came back after another would be added twice.
        if (empresa != ultima) {
            empresas.rows.push_back({DbValue(empresa), dsProvisao_.Value("BDNOMEMP")});
            ultima = empresa;
        }
        const std::string ordem = dsProvisao_.Value("BDORDEM").AsString();
        // The position offered is where a new row would go. If the key exists, emplace keeps the
        // old position and novo is false, so the row is created once and found again afterwards.
        auto [onde, novo] = indice.emplace(std::make_pair(empresa, ordem), totais.rows.size());
        if (novo) {
            const int linha = dsProvisao_.Value(descritor_.colunaLinha).AsInt32();
            DbRow t{DbValue(empresa), DbValue(linha), DbValue(ordem), DbValue(descritor_.descricaoLinha(linha))};
            // Amounts start at zero, one for each descriptor column, so that t[4 + i] exists
            // before the first sum.
            for (size_t i = 0; i < descritor_.colunas.size(); ++i) t.push_back(DbValue(Currency()));
            totais.rows.push_back(std::move(t));
        }
        DbRow& t = totais.rows[onde->second];
        // Example: with three amount columns a row has seven values, and the second amount, i = 1,
        // is summed in t[5].
        for (size_t i = 0; i < descritor_.colunas.size(); ++i)
            t[4 + i] = DbValue(t[4 + i].AsCurrency() + dsProvisao_.Value(descritor_.colunas[i].coluna).AsCurrency());
    }
    dsEmpresas_.EmptyRows();
    dsTotais_.EmptyRows();
    dsEmpresas_.Load(empresas);
    dsTotais_.Load(totais);
    dsTotais_.SetIndexFieldNames("BDCODEMP;BDORDEM");
    // Each detail now shows only the current company's rows. This comes last because everything
    // that walks whole data sets has finished.
    dsProvisao_.SetMaster(&dsEmpresas_, "BDCODEMP", "BDCODEMP");
    dsTotais_.SetMaster(&dsEmpresas_, "BDCODEMP", "BDCODEMP");
    FCdsResumoContabil.SetMaster(&dsEmpresas_, "BDCODEMP", "BDCODEMP");
    FCdsLinhasContab.SetMaster(&dsEmpresas_, "BDCODEMP", "BDCODEMP");
}

// Registers the functions the template may call, then builds the layout of the chosen model. The
// functions are registered for both, even though the export layout built here calls none of them.
void TfrRelatorioProvisao_Padrao::MontaRelatorio(report::Report& r) {
    const std::string categoria = descritor_.categoria;
    const auto funcao = [&](const char* nome, const char* declaracao, const char* descricao) {
        // The callback keeps this and the name's pointer. The names are string literals, which
        // last as long as the program, but the screen itself must still exist whenever the report
        // evaluates a function.
        r.AddFunction(nome, declaracao, categoria, descricao, [this, nome](const std::vector<DbValue>& args) {
            return UserFunctionRelMedias(nome, args).value_or(DbValue());
        });
    };
    funcao("GetNomeCentroTomador", "function GetNomeCentroTomador() : String",
           "Retorna o nome/descrição do centro de custo/tomador.");
    funcao("GetImprimirCabecalhoTomador", "function GetImprimirCabecalhoTomador() : Boolean",
           "Retorna verdadeiro se deve imprimir o cabeçalho do centro de custo/tomador.");
    funcao("GetSaldoProvisao", "function GetSaldoProvisao(prEmpresa : Integer; prColaborador : Integer; prCampo : String) : Currency",
           "Retorna o saldo anterior conforme indicado no parâmetro CAMPO, da empresa e do coloborador selecionado.");
    funcao("GetDescricaoLinha", "function GetDescricaoLinha(prLinha : Integer) : String",
           "Retorna a descrição de cada linha da provisão, conforme o tipo passado como parâmetro.");
    if (FModeloExportacao)
        MontaExportacao(r);
    else
        MontaImpressao(r);
}

// "PROVISAO_13" / "PROVISAO_FERIAS": per company its employees' rows by line kind with the balance
// brought forward, the company's totals by line kind and, when asked, the accounting summary.
void TfrRelatorioProvisao_Padrao::MontaImpressao(report::Report& r) {
    for (report::ReportDataset* ds : {&dsEmpresas_, &dsProvisao_, &dsTotais_, &FCdsResumoContabil, &FCdsLinhasContab}) r.AddDataset(*ds);
    r.master.dataset = dsEmpresas_.Name();
    // The usable width between the margins, used by the lines and titles that span the page.
    const double w = r.page.width - r.page.left - r.page.right;
    const ReportFont titulo{"DejaVu Sans", 9, true}, negrito{"DejaVu Sans", 7, true}, normal{"DejaVu Sans", 7};
    r.master.band.height = 7;
    r.master.band.AddText(0, 1, w, 5, "Empresa: [Empresas.BDCODEMP] - [Empresas.BDNOMEMP]", ReportAlign::Left, titulo);

    // the columns: the acquisition period (vacation), the line kind, then the amounts
    const double xTipo = descritor_.colunaPeriodo ? 20 : 2, xValores = descritor_.colunaPeriodo ? 50 : 34,
                 larguraTipo = xValores - xTipo;
    // Draws the column titles at a given height; the employee header and the totals header share
    // it.
    const auto cabecalho = [&](report::ReportBand& b, double y) {
        if (descritor_.colunaPeriodo) b.AddText(2, y, 18, 4, "Per. aquis.", ReportAlign::Left, negrito);
        b.AddText(xTipo, y, larguraTipo, 4, "Tipo", ReportAlign::Left, negrito);
        double x = xValores;
        for (const TColunaRelatorioProvisao& c : descritor_.colunas) {
            b.AddText(x, y, c.largura, 4, c.titulo, ReportAlign::Right, negrito);
            x += c.largura;
        }
    };
    // Prints the descriptor's amounts from the named data set. It works for rows and totals alike
    // because CarregaTotais gives the totals the same column names.
    const auto valores = [&](report::ReportBand& b, const std::string& ds, double y, const ReportFont& fonte) {
        double x = xValores;
        for (const TColunaRelatorioProvisao& c : descritor_.colunas) {
            b.AddText(x, y, c.largura, 4, "[FormatNumber(" + ds + "." + c.coluna + ", 2)]", ReportAlign::Right, fonte);
            x += c.largura;
        }
    };

    // With totals only, the employees' rows are left out, and with them the sole calls to
    // GetSaldoProvisao in this layout, so the balances are not read.
    if (!ckApenasTotais->Checked()) {
        report::ReportDataBand linhas;
        linhas.dataset = dsProvisao_.Name();
        if (cbTipoImpressao->ItemIndex() == 1) {
            report::ReportGroup centro;
            centro.name = "Centro";
            // Joins two codes into one number so that a change in either starts a new group:
            // centre 3 with code 45 gives 3000000045. Two pairs cannot meet as long as BDCODTPCC
            // stays below 1000000000.
            centro.condition = "Provisao.BDCODCENTRO * 1000000000 + Provisao.BDCODTPCC";
            centro.header.height = 6;
            centro.header.AddText(0, 1, w, 4, "Centro de custo/tomador: [GetNomeCentroTomador()]", ReportAlign::Left, negrito);
            linhas.groups.push_back(std::move(centro));
        }
        // Added after the cost centre group, so employees are nested in it; an employee with rows
        // in two centres gets a header in each.
        report::ReportGroup colaborador;
        colaborador.name = "Colaborador";
        colaborador.condition = "Provisao.BDCODCOL";
        colaborador.header.height = 15;
        colaborador.header.AddLine(0, 0.5, w, 0.5);
        colaborador.header.AddText(0, 1, w, 4, "Colaborador: [Provisao.BDCODCOL] - [Provisao.BDNOMCOL]", ReportAlign::Left,
                                   negrito);
        cabecalho(colaborador.header, 6);
        colaborador.header.AddText(xTipo, 10.5, larguraTipo, 4, "Saldo anterior", ReportAlign::Left, normal);
        double x = xValores;
        for (const TColunaRelatorioProvisao& c : descritor_.colunas) {
            // These two columns have no balance brought forward. Their cell stays blank, but x
            // still advances so that the next columns keep their place.
            const bool medida = std::string_view(c.coluna) != "BDPROPP13" && std::string_view(c.coluna) != "BDPROPPFER";
            if (medida)
                colaborador.header.AddText(
                    x, 10.5, c.largura, 4,
                    std::string("[FormatNumber(GetSaldoProvisao(Provisao.BDCODEMP, Provisao.BDCODCOL, '") + c.coluna + "'), 2)]",
                    ReportAlign::Right, normal);
            x += c.largura;
        }
        linhas.groups.push_back(std::move(colaborador));
        linhas.band.height = 4;
        if (descritor_.colunaPeriodo)
            linhas.band.AddText(2, 0, 18, 4, std::string("[FormatDate(Provisao.") + descritor_.colunaPeriodo + ")]",
                                ReportAlign::Left, normal);
        linhas.band.AddText(xTipo, 0, larguraTipo, 4,
                            std::string("[GetDescricaoLinha(Provisao.") + descritor_.colunaLinha + ")]", ReportAlign::Left,
                            normal);
        valores(linhas.band, "Provisao", 0, normal);
        r.master.details.push_back(std::move(linhas));
    }

    // Present in every print, with or without the employees' rows; being linked by company, it
    // lists only the totals of the company above.
    report::ReportDataBand totais;
    totais.dataset = dsTotais_.Name();
    totais.header.height = 11;
    totais.header.AddLine(0, 0.5, w, 0.5);
    totais.header.AddText(0, 1, w, 4, "Totais da empresa [Empresas.BDCODEMP] - [Empresas.BDNOMEMP]", ReportAlign::Left, negrito);
    cabecalho(totais.header, 6);
    totais.band.height = 4;
    totais.band.AddText(xTipo, 0, larguraTipo, 4, "[TotaisProvisao.BDDESCLINHA]", ReportAlign::Left, normal);
    valores(totais.band, "TotaisProvisao", 0, normal);
    totais.footer.height = 3;
    r.master.details.push_back(std::move(totais));

    // The same check box decided whether CarregaResumoContabil filled these data sets. First comes
    // the legend of sides per line kind, then the accounts with their debit and credit.
    if (ckImprimirResumoContabil->Checked()) {
        report::ReportDataBand legenda;
        legenda.dataset = FCdsLinhasContab.Name();
        legenda.header.height = 11;
        legenda.header.AddText(0, 1, w, 4, "Resumo contábil", ReportAlign::Left, titulo);
        legenda.header.AddText(2, 6, 80, 4, "Linha", ReportAlign::Left, negrito);
        legenda.header.AddText(84, 6, 40, 4, "Valor positivo", ReportAlign::Left, negrito);
        legenda.header.AddText(126, 6, 40, 4, "Valor negativo", ReportAlign::Left, negrito);
        legenda.band.height = 4;
        legenda.band.AddText(2, 0, 80, 4, "[LinhasContabeis.BDDESCLINHA]", ReportAlign::Left, normal);
        legenda.band.AddText(84, 0, 40, 4, "[LinhasContabeis.BDPOSITIVO]", ReportAlign::Left, normal);
        legenda.band.AddText(126, 0, 40, 4, "[LinhasContabeis.BDNEGATIVO]", ReportAlign::Left, normal);
        legenda.footer.height = 2;
        r.master.details.push_back(std::move(legenda));

        // A second detail of the same company, ordered by classification through the index set
        // when the summary was loaded.
        report::ReportDataBand contas;
        contas.dataset = FCdsResumoContabil.Name();
        contas.header.height = 6;
        contas.header.AddText(2, 1, 30, 4, "Classificação", ReportAlign::Left, negrito);
        contas.header.AddText(34, 1, 16, 4, "Conta", ReportAlign::Right, negrito);
        contas.header.AddText(54, 1, 80, 4, "Nome da conta", ReportAlign::Left, negrito);
        contas.header.AddText(136, 1, 26, 4, "Débito", ReportAlign::Right, negrito);
        contas.header.AddText(164, 1, 26, 4, "Crédito", ReportAlign::Right, negrito);
        contas.band.height = 4;
        contas.band.AddText(2, 0, 30, 4, "[ResumoContabil.BDCLASSIFICACAO]", ReportAlign::Left, normal);
        contas.band.AddText(34, 0, 16, 4, "[ResumoContabil.BDCONTA]", ReportAlign::Right, normal);
        contas.band.AddText(54, 0, 80, 4, "[ResumoContabil.bdnomeconta]", ReportAlign::Left, normal);
        contas.band.AddText(136, 0, 26, 4, "[FormatNumber(ResumoContabil.bddebito, 2)]", ReportAlign::Right, normal);
        contas.band.AddText(164, 0, 26, 4, "[FormatNumber(ResumoContabil.bdcredito, 2)]", ReportAlign::Right, normal);
        contas.footer.height = 3;
        r.master.details.push_back(std::move(contas));
    }
}

// "PROVISAO_13_EXPORTACAO" / "PROVISAO_FERIAS_EXPORTACAO": a title line, then one line per record
// with its numbered columns, and the company's totals after its records.
void TfrRelatorioProvisao_Padrao::MontaExportacao(report::Report& r) {
    for (report::ReportDataset* ds : {&dsExportacao_, &FCdsDados, &FCdsTitulosExp, &FCdsLinhasExp, &FCdsLinhasExpTot})
        r.AddDataset(*ds);
    r.AddFunction("GetTotalExportacao", "function GetTotalExportacao(prEmpresa : Integer; prColuna : Integer) : Currency",
                  descritor_.categoria, "Retorna o total da empresa na coluna da exportação.",
                  [this](const std::vector<DbValue>& args) {
                      // Missing arguments or a company and column without a total give zero, so
                      // the footer never shows a null.
                      if (args.size() < 2) return DbValue(Currency());
                      const auto t = totaisExportacao_.find({args[0].AsInt64(), args[1].AsInt32()});
                      return DbValue(t != totaisExportacao_.end() ? t->second : Currency());
                  });
    // The company footer depends on this order keeping each company's records together, since the
    // group closes whenever BDCODEMP changes.
    dsExportacao_.SetIndexFieldNames(OrdemAlfabetica() ? descritor_.ordemNome : descritor_.ordemCodigo);
    const double largura = 22;
    // the record's own fields first, then the numbered columns
    const std::vector<std::pair<const char*, const char*>> campos = CamposExportacao(descritor_);
    // The numbered columns are not fixed: their titles come from the loaded data, and their order
    // numbers give both the field name and the argument for the total.
    std::vector<std::pair<int, std::string>> titulos;
    for (FCdsTitulosExp.First(); !FCdsTitulosExp.Eof(); FCdsTitulosExp.Next())
        titulos.emplace_back(FCdsTitulosExp.Value("BDORDEM").AsInt32(), FCdsTitulosExp.Value("BDDESC").AsString());
    // The page grows with the columns, so that none falls outside it: 5 fields and 12 titles make
    // 18 widths of 22, that is 396 plus the margins, one width being spare.
    r.page.width = r.page.left + r.page.right + largura * static_cast<double>(campos.size() + titulos.size() + 1);
    r.master.dataset = dsExportacao_.Name();
    r.master.header.height = 5;
    r.master.band.height = 5;
    double x = 0;
    for (const auto& [campo, titulo] : campos) {
        r.master.header.AddText(x, 0, largura, 5, titulo);
        r.master.band.AddText(x, 0, largura, 5, std::string("[Exportacao.") + campo + "]");
        x += largura;
    }
    report::ReportGroup empresa;
    empresa.name = "Empresa";
    empresa.condition = "Exportacao.BDCODEMP";
    empresa.footer.height = 5;
    // The label covers the first two columns and the company code the third, leaving the fourth
    // and fifth empty. The totals start after the five fields, at 110.
    empresa.footer.AddText(0, 0, largura * 2, 5, "Total da empresa");
    empresa.footer.AddText(largura * 2, 0, largura, 5, "[Exportacao.BDCODEMP]");
    for (const auto& [ordem, titulo] : titulos) {
        r.master.header.AddText(x, 0, largura, 5, titulo);
        // Heading, value and total use the same x, which keeps each total in the spreadsheet
        // column of the values it adds.
        r.master.band.AddText(x, 0, largura, 5, "[Exportacao." + ColunaExportacao(ordem) + "]");
        empresa.footer.AddText(x, 0, largura, 5, "[GetTotalExportacao(Exportacao.BDCODEMP, " + std::to_string(ordem) + ")]");
        x += largura;
    }
    // Moved in only now, after the loop has completed its footer.
    r.master.groups.push_back(std::move(empresa));
}

}  // namespace pm
