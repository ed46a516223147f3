#include "obligations/monthly/TfrRelatorioGRCS.h"

#include "platform/core/Texts.h"
#include "platform/db/DbContext.h"
#include "platform/paycontrols/guias/TKPXF_EmpGrcsMGR.h"
#include "platform/report/Report.h"
#include "platform/report/ReportDataset.h"
#include "platform/ui/TComboBox.h"
#include "platform/ui/TEdit_Date_Padrao_VEK.h"
#include "platform/ui/TEdit_Numerico_Padrao_VEK.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TSpeedButton.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols/TInconsistencias_VEK.h"
#include "platform/vekcontrols/TStatusProcessoAberto.h"
#include "platform/vekcontrols/TfrStatusProcesso.h"

namespace pm {
namespace {

void Preenche(TComboBox& combo, const std::vector<std::string>& textos) {
    combo.Items().Clear();
    for (const std::string& t : textos) combo.Items().Add(t);
    combo.SetItemIndex(0);
}

}  // namespace

TfrRelatorioGRCS::TfrRelatorioGRCS(TComponent* owner) : TfrRelatorio_Colaborador_Padrao_Folha_Filtro(owner) {
    SetCaption("GRCS de todas empresas");
    const auto rotulo = [this](TLabel*& label, const char* nome, const char* texto) {
        label = Add<TLabel>(nome);
        label->SetCaption(texto);
    };
    rotulo(lbTIPOGRCS, "lbTIPOGRCS", "Tipo GRCS:");
    cbTIPOGRCS = Add<TComboBox>("cbTIPOGRCS");
    cbTIPOGRCS->OnChange = Method(this, &TfrRelatorioGRCS::cbTIPOGRCSChange);
    cbTIPOGRCS->OnEnter = [this](TObject*) { AtualizaTitulo(); };
    rotulo(lbTipoFolha, "lbTipoFolha", "Tipo de folha:");
    cbTipoFolha = Add<TComboBox>("cbTipoFolha");
    rotulo(lbTipoContribuicao, "lbTipoContribuicao", "Tipo de contribuição:");
    cbTipoContribuicao = Add<TComboBox>("cbTipoContribuicao");
    rotulo(lbREFERENCIA, "lbREFERENCIA", "Referência:");
    edREFERENCIA = Add<TEdit_Date_Padrao_VEK>("edREFERENCIA");
    edREFERENCIA->SetTipo(TTipoData::tdCompetencia);
    edREFERENCIA->SetAceitaVazio(false);
    rotulo(lbDataVencimento, "lbDataVencimento", "Data de vencimento:");
    edDataVencimento = Add<TEdit_Date_Padrao_VEK>("edDataVencimento");
    edDataVencimento->SetAceitaVazio(true);
    rotulo(lbDataPagamento, "lbDataPagamento", "Data de pagamento:");
    edDataPagamento = Add<TEdit_Date_Padrao_VEK>("edDataPagamento");
    edDataPagamento->SetAceitaVazio(true);
    for (auto [label, edit, nome, texto] : {std::tuple(&lbJuros, &edJuros, "edJuros", "Juros:"),
                                           std::tuple(&lbMulta, &edMulta, "edMulta", "Multa:")}) {
        rotulo(*label, nome == std::string("edJuros") ? "lbJuros" : "lbMulta", texto);
        *edit = Add<TEdit_Numerico_Padrao_VEK>(nome);
        (*edit)->SetDigitos(9);
        (*edit)->SetDecimais(2);
        (*edit)->SetAceitaNegativo(false);
        (*edit)->SetValor(Currency());
    }
    edCODSINTRAB->SetMaxLength(6);
    edCODEMP->OnEnter = [this](TObject*) {
        if (edCODEMP->ValorInformado()) AtualizaTitulo();
    };
}

TfrRelatorioGRCS::~TfrRelatorioGRCS() = default;

void TfrRelatorioGRCS::FormCreate() {
    TfrRelatorio_Colaborador_Padrao_Folha_Filtro::FormCreate();
    Preenche(*cbTipoFolha, TextosTipoCalculoGRCS());
    Preenche(*cbTIPOGRCS, TextosTipoGRCS());
    Preenche(*cbTipoContribuicao, TextosTipoContribuicao());
    FEmpGrcsDAO = TKPXF_EmpGrcsMGR::CreateMgr(Servico<DbContext>(), this);
    cbTIPOGRCSChange(cbTIPOGRCS);
}

std::string TfrRelatorioGRCS::ComplementoProtocolo() const { return cbTipoFolha->Text(); }

// The employee, payroll-type and contribution-type fields belong to the employees' guides only.
void TfrRelatorioGRCS::cbTIPOGRCSChange(TObject*) {
    const bool colaboradores = cbTIPOGRCS->ItemIndex() == static_cast<int>(TTipoGRCS::Colaboradores);
    for (TControl* c : std::initializer_list<TControl*>{edCODCOLCON, lbCODCOLCON, lbTipoFolha, cbTipoFolha, lbTipoContribuicao,
                                                       cbTipoContribuicao})
        c->SetEnabled(colaboradores);
}

void TfrRelatorioGRCS::AtualizaTitulo() {
    if (!edCODEMP->ValorInformado()) {
        SetCaption("GRCS de todas empresas");
        return;
    }
    std::string nome;
    for (char c : Trim(edCODEMP->Descricao())) {
        nome += c;
        if (c == ' ') nome += '^';
    }
    SetCaption("GRCS da empresa " + edCODEMP->Valor() + " - ^" + nome);
}

void TfrRelatorioGRCS::edCODEMPExit(TObject* sender) {
    TfrRelatorio_Colaborador_Padrao_Folha_Filtro::edCODEMPExit(sender);
    SetStateButton(true);
}

bool TfrRelatorioGRCS::DatasValidas() {
    for (TEdit_Date_Padrao_VEK* campo : {edREFERENCIA, edDataVencimento, edDataPagamento}) {
        const char* recusa = campo->Recusa();
        if (recusa == nullptr) continue;
        Informa(recusa);
        if (!FProcessoRoboSemDlg && campo->CanFocus()) campo->SetFocus();
        return false;
    }
    return true;
}

void TfrRelatorioGRCS::spPreviaImpressaoClick(TObject* sender) {
    if (!DatasValidas()) return;
    setExportFileName(NomeExportacao(EmpresaInformada(), "GRCS", edREFERENCIA->GetData_MesAno()));
    TStatusProcessoAberto status(*this, 1, FProcessoRoboSemDlg);
    if (TfrStatusProcesso* janela = status.Janela()) {
        janela->SetTexto(0, "Relatório GRCS, Aguarde...");
        janela->SetCaption("Referência: " + edREFERENCIA->Text());
        janela->Inicia();
    }
    TKPXF_EmpGrcsMGR::TParametros p;
    p.tipo = cbTIPOGRCS->ItemIndex() == static_cast<int>(TTipoGRCS::Colaboradores) ? TTipoGRCS::Colaboradores : TTipoGRCS::Empresa;
    p.empresas = GetListEmpresas();
    if (p.tipo == TTipoGRCS::Colaboradores) {
        const TSelecaoCodigos selecao = Filtro(edCODCOLCON);
        if (!selecao.Vazia()) p.colaboradores = edCODCOLCON->SelecaoCadastrada();
        p.contribuicao = static_cast<TTipoContribuicao>(std::max(0, cbTipoContribuicao->ItemIndex()));
    }
    p.sindicato = edCODSINTRAB->ValorInformado() ? edCODSINTRAB->ValorInteger() : 0;
    p.referencia = edREFERENCIA->GetData_AnoMesBD();
    p.vencimento = edDataVencimento->GetData();
    p.pagamento = edDataPagamento->GetData();
    p.juros = edJuros->GetValor();
    p.multa = edMulta->GetValor();
    const DbRows& linhas = FEmpGrcsDAO->GetImpressaoGRCS(p);
    Inconsistencias_Padrao_Rel->Clear();
    for (const std::string& texto : FEmpGrcsDAO->Inconsistencias()) Inconsistencias_Padrao_Rel->Add_Informativo(texto);
    if (linhas.rows.empty()) {
        Informa(kSemDados);
        if (Inconsistencias_Padrao_Rel->Count() > 0 && !FProcessoRoboSemDlg) Inconsistencias_Padrao_Rel->Execute();
        return;
    }
    TfrRelatorio_Colaborador_Padrao_Folha_Filtro::spPreviaImpressaoClick(sender);
    MostraResultadoSaida(*Inconsistencias_Padrao_Rel);
}

// One guide a row, laid out after the GRCSU: the contributor and the union on the left, the
// competence, dates, kind and amounts on the right.
void TfrRelatorioGRCS::MontaRelatorio(report::Report& r) {
    dados_ = std::make_unique<report::ReportDataset>("Dados");
    dados_->Load(FEmpGrcsDAO->GetClientDataSet());
    r.AddDataset(*dados_);
    r.master.dataset = "Dados";
    const double largura = r.page.width - r.page.left - r.page.right;
    report::ReportBand& b = r.master.band;
    b.height = 96;
    const report::ReportFont rotulo{"DejaVu Sans", 6}, valor{"DejaVu Sans", 9, true};
    const double esquerda = largura * 0.55, direita = largura - esquerda;
    b.AddRect(0, 0, largura, 90);
    b.AddText(2, 2, esquerda - 4, 10, "GRCSU - GUIA DE RECOLHIMENTO DA CONTRIBUIÇÃO SINDICAL URBANA", report::ReportAlign::Left,
              {"DejaVu Sans", 8, true});
    b.AddText(2, 14, esquerda - 4, 5, "[Dados.BDTIPOCONTRIBUICAO] - [Dados.BDTIPOGRCS]", report::ReportAlign::Left, valor);
    b.AddRect(0, 22, esquerda, 30);
    b.AddText(2, 23, esquerda - 4, 4, "CONTRIBUINTE", report::ReportAlign::Left, rotulo);
    b.AddText(2, 28, esquerda - 4, 5, "[Dados.BDCODEMP] - [Dados.BDNOMEMP]", report::ReportAlign::Left, valor);
    b.AddText(2, 34, esquerda - 4, 5, "CNPJ [Dados.BDCNPJEMP]", report::ReportAlign::Left, valor);
    b.AddRect(0, 52, esquerda, 38);
    b.AddText(2, 53, esquerda - 4, 4, "ENTIDADE SINDICAL", report::ReportAlign::Left, rotulo);
    b.AddText(2, 58, esquerda - 4, 5, "[Dados.BDCODSINDICATO] - [Dados.BDNOMESINDICATO]", report::ReportAlign::Left, valor);
    b.AddText(2, 64, esquerda - 4, 5, "CNPJ [Dados.BDCNPJSINDICATO]", report::ReportAlign::Left, valor);
    b.AddText(2, 72, esquerda - 4, 15, "[Dados.BDOBSERVACAO]", report::ReportAlign::Left, rotulo);
    const struct {
        const char *rotulo, *campo;
    } campos[] = {{"COMPETÊNCIA", "BDREFERENCIA"}, {"VENCIMENTO", "BDVENCIMENTO"},     {"DATA DE PAGAMENTO", "BDPAGAMENTO"},
                  {"BASE DE CÁLCULO", "BDBASE"},   {"VALOR DA CONTRIBUIÇÃO", "BDVALOR"}, {"JUROS", "BDJUROS"},
                  {"MULTA", "BDMULTA"},            {"VALOR TOTAL", "BDTOTAL"}};
    const double altura = 90.0 / 8;
    double y = 0;
    for (const auto& c : campos) {
        b.AddRect(esquerda, y, direita, altura);
        b.AddText(esquerda + 1, y + 0.5, direita * 0.6, 4, c.rotulo, report::ReportAlign::Left, rotulo);
        b.AddText(esquerda + direita * 0.3, y + 4, direita * 0.7 - 1, 6, std::string("[Dados.") + c.campo + "]",
                  report::ReportAlign::Right, valor);
        y += altura;
    }
}

}  // namespace pm
