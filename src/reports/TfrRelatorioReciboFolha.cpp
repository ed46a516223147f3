#include "reports/TfrRelatorioReciboFolha.h"

#include "platform/core/CpfCnpj.h"
#include "platform/core/TReferencia_VEK.h"
#include "platform/core/Texts.h"
#include "platform/db/DbContext.h"
#include "platform/report/Report.h"
#include "platform/report/ReportDataset.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TCheckBox.h"
#include "platform/ui/TComboBox.h"
#include "platform/ui/TEdit_Date_Padrao_VEK.h"
#include "platform/ui/TEdit_Numerico_Padrao_VEK.h"
#include "platform/ui/TLabel.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols/TInconsistencias_VEK.h"
#include "platform/vekcontrols/TInteger_VEK.h"
#include "reports/TConsultaReciboFolha.h"
#include "reports/TFiltrosReciboFolha.h"
#include "reports/TFontesViasRecibo.h"
#include "reports/TLinhasBancoRecibo.h"
#include "reports/TViasReciboFolha.h"

namespace pm {
namespace {

using report::ReportAlign;
using report::ReportFont;

struct TipoFolhaItem {
    const char* texto;
    int codigo;
};
constexpr TipoFolhaItem kTiposFolha[] = {{"Folha normal", 1},
                                     {"Adiantamento 13º salário", 3},
                                     {"13º salário", 4},
                                     {"Complemento 13º salário", 5},
                                     {"Adiantamento salarial", 6},
                                     {"Folha complementar", 7},
                                     {"Folha avulsa", 8},
                                     {"Folha complementar (valores agrupados)", 17}};
// The models share one layout; they differ in the lines a sheet holds, where the tip goes and
// whether the print date is printed.
constexpr const char* kModelos[] = {"Recibo folha", "Recibo verde comprimido com data"};
constexpr std::string_view kModeloComData = "RECIBO VERDE COMPRIMIDO COM DATA";
constexpr int kViasMaximas = 999;

constexpr const char* kSemCompetencia = "Competência não pode ficar vazia!";
constexpr const char* kSemDados = "Não há dados a serem impressos!";

// The slip's key, of one copy of one employee's payroll.
constexpr const char* kChaveRecibo =
    "'' + Dados.Codigo_Empresa + '/' + Dados.Codigo_Colaborador + '/' + Dados.Referencia_Folha + '/' + Dados.VIA";
// The competence's digits as month and year: "032026".
constexpr const char* kMesAno =
    "Copy(FormatCompetencia(Dados.Referencia_Folha), 1, 2) + Copy(FormatCompetencia(Dados.Referencia_Folha), 4, 4)";

// A column of values: the amount on lines of its side, in brackets on the informative lines
// (which the totals leave out), empty otherwise and on the message lines, which carry none.
std::string Coluna(const char* campo, int tipo, int informativo) {
    const std::string valor = std::string("FormatNumber(Dados.") + campo + ", 2)";
    return std::string("[IIF(Dados.") + campo + " = 0, '', IIF(Dados.Tipo_Codigo_Verba = " + std::to_string(tipo) + ", " + valor +
           ", IIF(Dados.Tipo_Codigo_Verba = " + std::to_string(informativo) + ", '(' + " + valor + " + ')', '')))]";
}

std::string Texto(const DbValue& v) { return v.IsNull() ? std::string() : v.AsString(); }

}  // namespace

TfrRelatorioReciboFolha::TfrRelatorioReciboFolha(TComponent* owner) : TfrRelatorio_Colaborador_Padrao_Folha_Filtro(owner) {
    SetCaption("Recibo de salário");
    SetNameFormRel("frRelatorioReciboFolha");
    lbModelo = Add<TLabel>("lbModelo");
    lbModelo->SetCaption("Modelo:");
    cbModelo = Add<TComboBox>("cbModelo");
    cbModelo->SetStyle(TComboBoxStyle::csDropDownList);
    for (const char* m : kModelos) cbModelo->Items().Add(m);
    cbModelo->SetItemIndex(0);
    lbTipoFolha = Add<TLabel>("lbTipoFolha");
    lbTipoFolha->SetCaption("Tipo de folha:");
    cbTipoFolha = Add<TComboBox>("cbTipoFolha");
    cbTipoFolha->SetStyle(TComboBoxStyle::csDropDownList);
    for (const TipoFolhaItem& t : kTiposFolha) cbTipoFolha->Items().Add(t.texto);
    cbTipoFolha->SetItemIndex(0);
    lbReferencia = Add<TLabel>("lbReferencia");
    lbReferencia->SetCaption("Competência:");
    edREFFN = Add<TEdit_Date_Padrao_VEK>("edREFFN");
    edREFFN->SetTipo(TTipoData::tdCompetencia);
    edREFFN->SetHint("Competência do cálculo | F2 - Traz a referência atual / Barra de espaço - Limpa o campo");
    edREFFN->OnExit = Method(this, &TfrRelatorioReciboFolha::edREFFNExit);
    lbVias = Add<TLabel>("lbVias");
    lbVias->SetCaption("Número de vias:");
    edVias = Add<TEdit_Numerico_Padrao_VEK>("edVias");
    edVias->SetDecimais(0);
    edVias->SetDigitos(3);
    edVias->SetAceitaVazio(false);
    edVias->SetText("1");
    lbImagem = Add<TLabel>("lbImagem");
    lbImagem->SetCaption("Imagem:");
    cbImagem = Add<TComboBox>("cbImagem");
    cbImagem->SetStyle(TComboBoxStyle::csDropDownList);
    for (const char* item : TImagensRecibo::kItens) cbImagem->Items().Add(item);
    cbImagem->SetItemIndex(0);
    lbDataImpressao = Add<TLabel>("lbDataImpressao");
    lbDataImpressao->SetCaption("Data impressão:");
    edDataImpressao = Add<TEdit_Date_Padrao_VEK>("edDataImpressao");
    edDataImpressao->SetTipo(TTipoData::tdData);
    cbModelo->OnChange = Method(this, &TfrRelatorioReciboFolha::cbModeloChange);
    auto caixa = [&](const char* nome, const char* texto, bool marcada) {
        auto* ck = Add<TCheckBox>(nome);
        ck->SetCaption(texto);
        ck->SetChecked(marcada);
        return ck;
    };
    ckDadosBanco = caixa("ckDadosBanco", "Imprimir dados de banco", false);
    ckImprimirCC = caixa("ckImprimirCC", "Imprimir centro de custo", false);
    ckVerbasFerias = caixa("ckVerbasFerias", "Imprimir verbas de férias", true);
    ckDemProvDesc = caixa("ckDemProvDesc", "Imprimir verbas informativas", true);
    ckDemProvDesc->SetHint("Quando marcado imprime as verbas de outros proventos/outros descontos");
    ckZebrado = caixa("ckZebrado", "Zebrado", false);
    ckAgruparCC = caixa("ckAgruparCC", "Agrupar relatório por centros de custos", false);
    ckImpBancoHoras = caixa("ckImpBancoHoras", "Imprimir dados de banco de horas", false);
    ckFucDetalhada = caixa("ckFucDetalhada", "Descrição da função detalhada", false);
    ckFucDetalhada->SetHint("Mostra a descrição detalhada da função");
    ckAliquotaEfetiva = caixa("ckAliquotaEfetiva", "INSS alíquota efetiva", false);
    ckAliquotaEfetiva->SetHint("Alíquota efetiva = Valor de desconto de INSS / Base de cálculo INSS * 100");
    // The slip has its own heading and foot.
    FCabecalho.FImprimir = false;
    FRodape.FImprimir = false;
    FRodape.FMultiplosRodapes = false;
    SetExportacaoPDFColaborador(true);
    SetAtivaPDFDivideArquivos(true);
    FTolve_CodProcesso = 1;
    FTolve_CodAutoThread = 4;
    cbModeloChange(nullptr);
}

TfrRelatorioReciboFolha::~TfrRelatorioReciboFolha() = default;

int TfrRelatorioReciboFolha::TipoFolha() const {
    const int i = cbTipoFolha->ItemIndex();
    return i >= 0 && i < static_cast<int>(std::size(kTiposFolha)) ? kTiposFolha[i].codigo : 0;
}

// The calculation screens open the slip with their company, employee and competence edits and
// the payroll kind.
void TfrRelatorioReciboFolha::SetListaObj(const TListaObj& lista) {
    TfrRelatorio_Colaborador_Padrao_Folha_Filtro::SetListaObj(lista);
    if (lista.Count() < 4) return;
    if (auto* empresa = lista.As<TEdit>(0); empresa != nullptr && !Trim(empresa->Text()).empty())
        edCODEMP->SetText(empresa->Text());
    if (auto* colaborador = lista.As<TEdit>(1); colaborador != nullptr && !Trim(colaborador->Text()).empty())
        edCODCOLCON->SetText(colaborador->Text());
    if (auto* data = lista.As<TEdit_Date_Padrao_VEK>(2); data != nullptr && !data->IsEmpty())
        edREFFN->SetData_AnoMesBD(data->GetReferencia().GetAnoMesDB());
    if (auto* tipo = lista.As<TInteger_VEK>(3); tipo != nullptr)
        for (size_t i = 0; i < std::size(kTiposFolha); ++i)
            if (kTiposFolha[i].codigo == tipo->GetValor()) cbTipoFolha->SetItemIndex(static_cast<int>(i));
    FTolve_CodEmp = EmpresaInformada();
    FTolve_CodCol = ColaboradorInformado();
}

// Opened from the menu, the slips are of the competence the person works in.
void TfrRelatorioReciboFolha::FormShow() {
    TfrRelatorio_Colaborador_Padrao_Folha_Filtro::FormShow();
    IniciaCompetenciaDaSessao(*edREFFN);
}

// Only the dated model prints the print date: it starts at today's date.
void TfrRelatorioReciboFolha::cbModeloChange(TObject*) {
    const bool comData = ToUpper(Trim(cbModelo->Text())) == kModeloComData;
    edDataImpressao->SetEnabled(comData);
    lbDataImpressao->SetEnabled(comData);
    if (comData) edDataImpressao->SetData(Host().DataAtual());
    else edDataImpressao->Clear();
}

void TfrRelatorioReciboFolha::edCODEMPExit(TObject* sender) { TfrRelatorio_Colaborador_Padrao_Folha_Filtro::edCODEMPExit(sender); }
void TfrRelatorioReciboFolha::edREFFNExit(TObject*) { FTolve_Referencia = edREFFN->IsEmpty() ? 0 : edREFFN->GetData_AnoMesBD(); }

TFiltrosReciboFolha TfrRelatorioReciboFolha::Filtros() const {
    TFiltrosReciboFolha f;
    f.tipoFolha = TipoFolha();
    f.competencia = edREFFN->GetData_AnoMesBD();
    if (const int col = ColaboradorInformado(); col > 0) f.colaboradores = {col};
    f.modelo = cbModelo->Text();
    const int64_t vias = edVias->ValidaValor() ? edVias->GetValor().IntegerPart() : 1;
    f.vias = static_cast<int>(std::clamp<int64_t>(vias, 1, kViasMaximas));
    f.ordemAlfabetica = OrdemAlfabetica();
    f.situacao = GetTipoSituacao();
    f.sindicato = Filtro(edCODSINTRAB);
    f.classe = Filtro(edCODCLA);
    f.funcao = Filtro(edCODTFUC);
    f.tipoCentroCusto = Filtro(edCODTPCC);
    f.verbasFerias = ckVerbasFerias->Checked();
    f.verbasInformativas = ckDemProvDesc->Checked();
    f.funcaoDetalhada = ckFucDetalhada->Checked();
    f.imprimirCentroCusto = ckImprimirCC->Checked();
    f.agruparCentroCusto = ckAgruparCC->Checked();
    return f;
}

void TfrRelatorioReciboFolha::spPreviaImpressaoClick(TObject* sender) {
    Inconsistencias_Padrao_Rel->Clear();
    linhas_ = {};
    if (edREFFN->IsEmpty() || !edREFFN->ValidaData()) {
        Avisa(kSemCompetencia);
        if (!FProcessoRoboSemDlg && edREFFN->CanFocus()) edREFFN->SetFocus();
        return;
    }
    const TFiltrosReciboFolha f = Filtros();
    if (!TConsultaReciboFolha::TipoDisponivel(f.tipoFolha)) {
        Informa("O recibo de \"" + cbTipoFolha->Text() + "\" ainda não está disponível.");
        return;
    }
    const int empresa = EmpresaInformada();
    FTolve_CodEmp = empresa;
    FTolve_CodCol = ColaboradorInformado();
    FTolve_Referencia = f.competencia;
    std::string tipo;
    for (char c : ToUpper(cbTipoFolha->Text()))
        if (c != ' ') tipo += c;
    const std::string mesAno = TReferencia_VEK(f.competencia).GetParseToStr(FmtMonthYearDigits);
    setExportFileName(empresa > 0 ? "E" + PadLeft(std::to_string(empresa), 5, '0') + "_RECIBO" + tipo + "_" + mesAno
                                  : "EMPRESAS_RECIBO" + tipo + "_" + mesAno);

    DbContext& db = Servico<DbContext>();
    TFontesViasRecibo fontes(db);
    TViasReciboFolha vias(fontes, f.modelo, f.tipoFolha, f.ordemAlfabetica, FProcessoRoboSemDlg);
    const std::vector<int> empresas = GetListEmpresas();
    const size_t voltas = std::max<size_t>(empresas.size(), 1);
    for (size_t i = 0; i < voltas; ++i) {
        const DbRows consulta = TConsultaReciboFolha::Executa(db, f, empresas.empty() ? 0 : empresas[i]);
        if (i == 0) linhas_ = TViasReciboFolha::CriaLinhas(consulta);
        vias.GerarVias(consulta, f.vias, linhas_);
    }
    for (const std::string& aviso : vias.Avisos()) Inconsistencias_Padrao_Rel->Add_Atencao(aviso);
    bancoHoras_ = {};
    if (ckImpBancoHoras->Checked()) bancoHoras_.Carrega(db, empresas, f.competencia);
    mensagens_.Carrega(db, empresas, f.competencia, TMensagensRecibo::TipoMensagem(cbTipoFolha->ItemIndex()));
    imagens_.Carrega(db, empresas, std::max(cbImagem->ItemIndex(), 0));
    if (!FProcessoRoboSemDlg)
        for (const std::string& aviso : imagens_.Avisos()) Inconsistencias_Padrao_Rel->Add_Atencao(aviso);

    if (linhas_.rows.empty()) {
        if (FProcessoRoboSemDlg)
            Inconsistencias_Padrao_Rel->Add_Erro(kSemDados);
        else
            DlgInfOk(this, kSemDados);
        return;
    }
    TfrRelatorio_Colaborador_Padrao_Folha_Filtro::spPreviaImpressaoClick(sender);
    MostraResultadoSaida(*Inconsistencias_Padrao_Rel);
}

std::string TfrRelatorioReciboFolha::GetQuebraFormula() const {
    std::string formula = "'' + Dados.Codigo_Empresa + '_' + ";
    formula += kMesAno;
    formula += FClicouPDFCol() ? " + '_' + Dados.Codigo_Colaborador + '_' + Dados.Nome_Colaborador"
                               : " + '_' + Dados.Nome_Empresa";
    return formula;
}

std::string TfrRelatorioReciboFolha::GetQuebraSufixo() const { return FClicouPDFCol() ? "_RECSAL" : "_Recibo de salário"; }

std::optional<DbValue> TfrRelatorioReciboFolha::ValorUsuario(std::string_view nome) {
    const std::string n = ToUpper(nome);
    if (n == "IMPRIMIR CENTRO DE CUSTO:") return DbValue(ckImprimirCC->Checked());
    if (n == "DESCBANCOHORAS") return DbValue(std::string(ckImpBancoHoras->Checked() ? "Banco de horas: " : ""));
    // Asked once per verba line: each answer shades the next line the other way.
    if (n == "ZEBRADOREL") {
        if (!ckZebrado->Checked()) return DbValue(false);
        const bool sombreada = zebrado_;
        zebrado_ = !zebrado_;
        return DbValue(sombreada);
    }
    if (n != "BANCOLINHA1" && n != "BANCOLINHA2" && n != "BANCOLINHA3" && n != "BANCOHORAS" && n != "CENTROCUSTO" &&
        n != "MENSAGENS" && n != "LOGOTIPO" && n != "FOTO")
        return std::nullopt;
    if (dados_ == nullptr || dados_->Eof()) return DbValue(std::string());
    const report::ReportDataset& d = *dados_;
    if (n == "LOGOTIPO") return DbValue(imagens_.Logotipo(d.Value("Codigo_Empresa").AsInt32()));
    if (n == "FOTO")
        return DbValue(imagens_.Foto(d.Value("Codigo_Empresa").AsInt32(), d.Value("Codigo_Colaborador").AsInt32()));
    if (n == "MENSAGENS")
        return DbValue(mensagens_.Texto(d.Value("Codigo_Empresa").AsInt32(), d.Value("Codigo_Colaborador").AsInt32()));
    if (n == "CENTROCUSTO") {
        // The company itself, when the employee is allocated to no centre, prints nothing.
        if (d.FieldIndex("bdcodcc") < 0 || d.Value("bdcodcc").IsNull()) return DbValue(std::string());
        return DbValue("Centro de custo: " + d.Value("bdcodcc").AsString() + " - " + Texto(d.Value("bdnomecc")));
    }
    const TLinhasBancoRecibo linhas(ckDadosBanco->Checked(), cbModelo->Text());
    TLinhasBancoRecibo::Pagamento p;
    p.modo = d.Value("Modo_Pagamento").IsNull() ? 0 : d.Value("Modo_Pagamento").AsInt32();
    p.banco = Texto(d.Value("Nome_Banco"));
    p.agencia = Texto(d.Value("Agencia"));
    p.digitoAgencia = Texto(d.Value("Digito_Agencia"));
    p.conta = Texto(d.Value("Conta_Banco_Colaborador"));
    p.digitoConta = Texto(d.Value("Digito_Conta_Banco_Colaborador"));
    p.gorjeta = d.Value("BDPERCGORJ").IsNull() ? Currency() : d.Value("BDPERCGORJ").AsCurrency();
    if (n == "BANCOLINHA1") return DbValue(linhas.Linha1(p));
    if (n == "BANCOLINHA2") return DbValue(linhas.Linha2(p));
    if (n == "BANCOLINHA3") return DbValue(linhas.Linha3(p));
    const std::string saldo =
        ckImpBancoHoras->Checked()
            ? TBancoHorasRecibo::Linha(bancoHoras_.Busca(d.Value("Codigo_Empresa").AsInt32(), d.Value("Codigo_Colaborador").AsInt32()))
            : std::string();
    return DbValue(linhas.LinhaBancoHoras(saldo, p));
}

void TfrRelatorioReciboFolha::MontaRelatorio(report::Report& r) {
    zebrado_ = true;
    dados_ = std::make_unique<report::ReportDataset>("Dados");
    dados_->Load(linhas_);
    dados_->SetIndexFieldNames(
        TViasReciboFolha::OrdemLinhas(OrdemAlfabetica(), linhas_.IndexOf(TViasReciboFolha::kColunaAgrupamento) >= 0));
    r.AddDataset(*dados_);
    r.AddFunction("Documento", "function Documento(prNumero: String): String", "RH_FOLHA",
                  "Retorna o CPF ou o CNPJ com a sua máscara.",
                  [](const std::vector<DbValue>& args) { return DbValue(MaskDocument(args.empty() ? "" : args[0].AsString())); });
    r.SetValueProvider([this](std::string_view nome) { return ValorUsuario(nome); });
    // "INSS alíquota efetiva" only decides whether the INSS line shows the effective rate.
    r.SetVariable("AliquotaEfetiva", DbValue(ckAliquotaEfetiva->Checked()));
    const bool imprimeData = edDataImpressao->Enabled() && !edDataImpressao->IsEmpty() && edDataImpressao->ValidaData();
    r.SetVariable("DataImpressao",
                  DbValue(imprimeData ? edDataImpressao->GetData().GetParseToStr(FmtDate) : std::string()));
    r.title = "Recibo de salário";
    r.master.dataset = "Dados";
    const double w = r.page.width - r.page.left - r.page.right;  // 190
    const ReportFont titulo{"DejaVu Sans", 11, true}, negrito{"DejaVu Sans", 8, true}, pequeno{"DejaVu Sans", 6.5};

    report::ReportGroup recibo;
    recibo.name = "Recibo";
    recibo.condition = kChaveRecibo;
    recibo.startNewPage = true;

    // Every sheet begins with the pictures "Imagem:" asks for, above the slip's heading.
    report::ReportGroup imagens;
    imagens.name = "Imagens";
    imagens.condition = std::string(kChaveRecibo) + " + '/' + Dados.VIA_FOLHA";
    imagens.startNewPage = true;
    imagens.header.height = 15;
    imagens.header.printIf = "ImprimeImagem";
    imagens.header.AddImage(0, 0, 60, 13, "Logotipo").align = ReportAlign::Left;
    imagens.header.AddImage(w - 10, 0, 10, 13, "Foto").align = ReportAlign::Right;
    r.SetVariable("ImprimeImagem", DbValue(imagens_.Imprime()));

    report::ReportGroup folha;
    folha.name = "Folha";
    folha.condition = imagens.condition;
    auto& h = folha.header;
    h.height = 53;
    h.AddRect(0, 0, w, 45);
    h.AddText(2, 1.5, 104, 5, "[Dados.Nome_Empresa]", ReportAlign::Left, titulo);
    h.AddText(2, 7, 104, 4, "CNPJ: [Documento(Dados.Cnpj_Empresa)]");
    h.AddText(w - 84, 1.5, 82, 5, "Recibo de pagamento de salário", ReportAlign::Right, titulo);
    // The slips of another kind than the normal payroll say which payroll they pay.
    const std::string tipoFolha = TipoFolha() == 1 ? std::string() : cbTipoFolha->Text() + " - ";
    h.AddText(64, 7, w - 66, 4, tipoFolha + "Competência: [FormatCompetencia(Dados.Referencia_Folha)]", ReportAlign::Right,
              negrito);
    h.AddLine(0, 12, w, 12);
    h.AddText(2, 13, 20, 3.5, "Código", ReportAlign::Left, pequeno);
    h.AddText(24, 13, 90, 3.5, "Nome do colaborador", ReportAlign::Left, pequeno);
    h.AddText(116, 13, 40, 3.5, "Função", ReportAlign::Left, pequeno);
    h.AddText(158, 13, 30, 3.5, "Admissão", ReportAlign::Left, pequeno);
    h.AddText(2, 17, 20, 4.5, "[Dados.Codigo_Colaborador]", ReportAlign::Left, negrito);
    h.AddText(24, 17, 90, 4.5, "[Dados.Nome_Colaborador]", ReportAlign::Left, negrito);
    h.AddText(116, 17, 40, 4.5, "[Dados.Funcao_Colaborador]");
    h.AddText(158, 17, 30, 4.5, "[Dados.Admissao_Colaborador]");
    h.AddText(2, 23, 60, 4, "CPF: [Documento(Dados.Cpf_Colaborador)]");
    h.AddText(64, 23, 60, 4, "[IIF(Trim(Dados.Pis_Colaborador) <> '', 'PIS: ' + Dados.Pis_Colaborador, '')]");
    h.AddText(w - 72, 23, 70, 4, "Via [Dados.VIA] de [Dados.QTD_VIAS] - folha [Dados.VIA_FOLHA]", ReportAlign::Right);
    h.AddText(2, 29, 60, 4,
              "[IIF(FormatDate(Dados.Data_Referencia) <> '', 'Data de pagamento: ' + FormatDate(Dados.Data_Referencia), '')]");
    h.AddText(2, 34, 60, 4, "[CentroCusto]");
    // Where the net pay goes; without the bank lines the plain models print the tip there.
    h.AddText(64, 29, w - 66, 4, "[BancoLinha1][IIF(BancoLinha1 <> '', '     ', '')][BancoLinha2]");
    h.AddText(64, 34, w - 66, 4, "[BancoLinha3]");
    // The bank of hours, or the tip that the plain models print in its place.
    h.AddText(2, 39, w - 4, 4, "[DESCBANCOHORAS][BANCOHORAS]");
    h.AddRect(0, 47, w, 6, true);
    h.AddText(2, 48, 14, 4, "Cód.", ReportAlign::Left, negrito);
    h.AddText(18, 48, 92, 4, "Descrição", ReportAlign::Left, negrito);
    h.AddText(112, 48, 22, 4, "Referência", ReportAlign::Right, negrito);
    h.AddText(136, 48, 26, 4, "Proventos", ReportAlign::Right, negrito);
    h.AddText(164, 48, 24, 4, "Descontos", ReportAlign::Right, negrito);
    // A slip that goes on: the sheet says so where the totals would be.
    folha.footer.height = 8;
    folha.footer.printIf = "not Dados.ULTIMA_VERBA";
    folha.footer.AddText(0, 2, w, 4, "Continua na próxima folha", ReportAlign::Right, negrito);

    auto& linha = r.master.band;
    linha.height = 5;
    // "Zebrado": a grey band, without a frame, behind every other line.
    report::ReportItem& zebra = linha.AddText(0, 0, w, 5, "");
    zebra.shaded = true;
    zebra.printIf = "ZebradoRel";
    linha.AddText(2, 0.5, 14, 4, "[IIF(Dados.BDIMPCOD = 'FALSE', '', Dados.Codigo_Verba)]");
    linha.AddText(18, 0.5, 92, 4, "[Dados.Descricao_Verba]");
    linha.AddText(112, 0.5, 22, 4,
                  "[IIF(AliquotaEfetiva and Trim(Dados.Aliquota_Efetiva_INSS) <> '', Dados.Aliquota_Efetiva_INSS, "
                  "IIF(Dados.Referencia_Verba <> 0, FormatNumber(Dados.Referencia_Verba, 2), ''))]",
                  ReportAlign::Right);
    linha.AddText(136, 0.5, 26, 4, Coluna("Proventos_Folha", 0, 2), ReportAlign::Right);
    linha.AddText(164, 0.5, 24, 4, Coluna("Descontos_Folha", 1, 3), ReportAlign::Right);

    auto& pe = recibo.footer;
    pe.height = 63;
    pe.AddLine(0, 1, w, 1);
    pe.AddText(90, 2.5, 44, 4.5, "Totais", ReportAlign::Right, negrito);
    pe.AddText(136, 2.5, 26, 4.5, "[FormatNumber(TotalProventos, 2)]", ReportAlign::Right, negrito);
    pe.AddText(164, 2.5, 24, 4.5, "[FormatNumber(TotalDescontos, 2)]", ReportAlign::Right, negrito);
    pe.AddRect(112, 8, w - 112, 7, true);
    pe.AddText(114, 9.2, 40, 5, "Líquido a receber", ReportAlign::Left, negrito);
    pe.AddText(156, 9.2, 32, 5, "R$ [FormatNumber(TotalProventos - TotalDescontos, 2)]", ReportAlign::Right, titulo);
    pe.AddText(2, 9, 105, 4, "Valores entre parênteses são informativos e não entram nos totais.", ReportAlign::Left, pequeno);
    pe.AddRect(0, 17, w, 11);
    const struct {
        const char* rotulo;
        const char* campo;
    } bases[] = {{"Salário base", "Salario_Base"}, {"Base de cálculo INSS", "Inss_Folha"}, {"Base de cálculo FGTS", "Base_Fgts"},
                 {"FGTS do mês", "FGTS_Folha"}, {"Base de cálculo IRRF", "IRRF_Folha"}};
    const double larguraBase = w / std::size(bases);
    for (size_t i = 0; i < std::size(bases); ++i) {
        const double x = larguraBase * static_cast<double>(i);
        pe.AddText(x + 2, 18, larguraBase - 4, 3.5, bases[i].rotulo, ReportAlign::Left, pequeno);
        pe.AddText(x + 2, 22.5, larguraBase - 4, 4.5, std::string("[FormatNumber(Dados.") + bases[i].campo + ", 2)]",
                   ReportAlign::Right, negrito);
        if (i > 0) pe.AddLine(x, 17, x, 28);
    }
    // The employee's messages of the month and his company's, a few lines under the bases.
    pe.AddText(2, 30, w - 4, 12, "[Mensagens]").wrap = true;
    pe.AddText(2, 44, w - 4, 4, "Declaro ter recebido a importância líquida discriminada neste recibo.");
    pe.AddText(2, 51.5, 38, 4, "[DataImpressao]", ReportAlign::Center);
    pe.AddLine(2, 56, 40, 56);
    pe.AddText(2, 57, 38, 4, "Data", ReportAlign::Center, pequeno);
    pe.AddLine(60, 56, w - 2, 56);
    pe.AddText(60, 57, w - 62, 4, "Assinatura do colaborador", ReportAlign::Center, pequeno);

    r.master.groups.push_back(std::move(recibo));
    r.master.groups.push_back(std::move(imagens));
    r.master.groups.push_back(std::move(folha));
    r.aggregates.push_back({"TotalProventos", "IIF(Dados.Tipo_Codigo_Verba = 0, Dados.Proventos_Folha, 0.00)", "Dados",
                            report::ReportAggregate::Kind::Sum, "Recibo"});
    r.aggregates.push_back({"TotalDescontos", "IIF(Dados.Tipo_Codigo_Verba = 1, Dados.Descontos_Folha, 0.00)", "Dados",
                            report::ReportAggregate::Kind::Sum, "Recibo"});
}

}  // namespace pm
