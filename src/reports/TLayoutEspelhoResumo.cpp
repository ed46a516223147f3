#include "reports/TLayoutEspelhoResumo.h"

#include "platform/report/Report.h"

namespace pm {
namespace {

using report::ReportAlign;
using report::ReportBand;
using report::ReportDataBand;
using report::ReportFont;

const ReportFont kFonteTitulo{"DejaVu Sans", 10, true};
const ReportFont kNegrito{"DejaVu Sans", 7.5, true};
const ReportFont kNormal{"DejaVu Sans", 7.5};
constexpr double kLargura = 190, kLinha = 4;

const std::string kDiaPagamento = "FormatDate(Dados.Data_Pagamento_Folha)";
const std::string kTagColaborador = "[Dados.Codigo_Empresa]|[IIF(Dados.Colaborador = 1, 0, 1)]|[Dados.Codigo_Colaborador]|"
                                    "[Dados.bdcodcontti]|00000000[Copy(" + kDiaPagamento + ", 7, 4)][Copy(" + kDiaPagamento +
                                    ", 4, 2)][Copy(" + kDiaPagamento + ", 1, 2)]|[FormatDate(Dados.Inicio_Aquisitivo)]|"
                                    "[FormatDate(Dados.Fim_Aquisitivo)]|[Dados.Codigo_Ferias]|[" + kDiaPagamento +
                                    "]|[Dados.Tipo_Avulsa]|[Dados.Codigo_Acordo]|[Dados.Competencia_FolhaN]";

std::string NumeroFormatado(const std::string& campo) { return "[FormatNumber(" + campo + ", 2)]"; }

// A line "caption .... amount" of a block of totals.
void Total(ReportBand& b, double x, double y, const std::string& rotulo, const std::string& valor) {
    b.AddText(x, y, 45, kLinha, rotulo, ReportAlign::Left, kNormal);
    b.AddText(x + 45, y, 28, kLinha, valor, ReportAlign::Right, kNegrito);
}

// The items of `abaixo` under those of `band`.
void Empilha(ReportBand& band, const ReportBand& abaixo) {
    for (report::ReportItem item : abaixo.items) {
        item.y += band.height;
        band.items.push_back(std::move(item));
    }
    band.height += abaixo.height;
}

ReportDataBand Detalhe(const char* dataset) {
    ReportDataBand d;
    d.dataset = dataset;
    return d;
}

// The columns of a verba line: code, description, reference or quantity, earnings, deductions; the
// informative verbas in brackets.
void LinhaVerba(ReportBand& b, const std::string& ds, const std::string& meio) {
    b.height = kLinha;
    b.AddText(2, 0, 14, kLinha, "[" + ds + ".Codigo_Verba]", ReportAlign::Right, kNormal);
    b.AddText(20, 0, 90, kLinha, "[" + ds + ".Descricao_Verba]", ReportAlign::Left, kNormal);
    b.AddText(112, 0, 20, kLinha, meio, ReportAlign::Right, kNormal);
    b.AddText(134, 0, 26, kLinha,
              "[IIF(" + ds + ".Tipo_Codigo_Verba = 0, FormatNumber(" + ds + ".Proventos, 2), IIF(" + ds +
                  ".Tipo_Codigo_Verba = 2, '(' + FormatNumber(" + ds + ".Proventos, 2) + ')', ''))]",
              ReportAlign::Right, kNormal);
    b.AddText(162, 0, 26, kLinha,
              "[IIF(" + ds + ".Tipo_Codigo_Verba = 1, FormatNumber(" + ds + ".Descontos, 2), IIF(" + ds +
                  ".Tipo_Codigo_Verba = 3, '(' + FormatNumber(" + ds + ".Descontos, 2) + ')', ''))]",
              ReportAlign::Right, kNormal);
}

void CabecalhoVerbas(ReportBand& h, const char* meio) {
    h.height = kLinha + 1;
    h.AddText(2, 0, 14, kLinha, "Código", ReportAlign::Right, kNegrito);
    h.AddText(20, 0, 90, kLinha, "Descrição", ReportAlign::Left, kNegrito);
    h.AddText(112, 0, 20, kLinha, meio, ReportAlign::Right, kNegrito);
    h.AddText(134, 0, 26, kLinha, "Proventos", ReportAlign::Right, kNegrito);
    h.AddText(162, 0, 26, kLinha, "Descontos", ReportAlign::Right, kNegrito);
    h.AddLine(0, kLinha + 0.5, kLargura, kLinha + 0.5);
}

// The general totals of a company or group.
ReportDataBand TotaisGerais(const char* dataset) {
    ReportDataBand d = Detalhe(dataset);
    const std::string ds = dataset;
    ReportBand& b = d.band;
    b.height = 4 * kLinha + 2;
    b.AddLine(0, 0.5, kLargura, 0.5);
    Total(b, 2, 1, "Total de proventos:", NumeroFormatado(ds + ".Total_Proventos"));
    Total(b, 2, 1 + kLinha, "Total de descontos:", NumeroFormatado(ds + ".Total_Descontos"));
    Total(b, 2, 1 + 2 * kLinha, "Total líquido:", NumeroFormatado(ds + ".Total_Liquido"));
    Total(b, 2, 1 + 3 * kLinha, "Colaboradores:", "[" + ds + ".Qtd_Colaboradores]");
    Total(b, 100, 1, "Base INSS:", NumeroFormatado(ds + ".Base_INSS"));
    Total(b, 100, 1 + kLinha, "Base FGTS:", NumeroFormatado(ds + ".Base_FGTS"));
    Total(b, 100, 1 + 2 * kLinha, "Valor FGTS:", NumeroFormatado(ds + ".FGTS_Folha"));
    Total(b, 100, 1 + 3 * kLinha, "Base IRRF:", NumeroFormatado(ds + ".Base_IRRF"));
    return d;
}

// The month's GPS of a company, share by share.
ReportDataBand Gps(const char* dataset, const std::string& titulo = "GPS") {
    ReportDataBand d = Detalhe(dataset);
    const std::string ds = dataset;
    ReportBand& b = d.band;
    b.height = 6 * kLinha + 3;
    b.AddText(2, 1, 120, kLinha, titulo + " - código de pagamento [" + ds + ".Codigo_Pagamento]", ReportAlign::Left, kNegrito);
    Total(b, 2, 1 + kLinha, "Segurados:", NumeroFormatado(ds + ".Valor_Segurados"));
    Total(b, 2, 1 + 2 * kLinha, "Empresa:", NumeroFormatado(ds + ".Valor_Empresa"));
    Total(b, 2, 1 + 3 * kLinha, "RAT x FAP ([FormatNumber(" + ds + ".Aliquota_RAT, 4)]%):", NumeroFormatado(ds + ".Valor_RAT"));
    Total(b, 2, 1 + 4 * kLinha, "Terceiros ([FormatNumber(" + ds + ".Aliquota_Terceiros, 2)]%):", NumeroFormatado(ds + ".Valor_Terceiros"));
    Total(b, 100, 1 + kLinha, "Salário-família:", NumeroFormatado(ds + ".Salario_Familia"));
    Total(b, 100, 1 + 2 * kLinha, "Salário-maternidade:", NumeroFormatado(ds + ".Salario_Maternidade"));
    Total(b, 100, 1 + 3 * kLinha, "Valor a compensar:", NumeroFormatado(ds + ".Valor_Compensar"));
    Total(b, 100, 1 + 4 * kLinha, "Total da GPS:", NumeroFormatado(ds + ".Valor_Total"));
    b.AddText(2, 1 + 5 * kLinha, 180, kLinha,
              "[IIF(" + ds + ".Abaixo_Minimo = 'TRUE', 'Valor inferior ao mínimo de recolhimento: acumule para a próxima competência.', '')]",
              ReportAlign::Left, kNormal);
    return d;
}

// In place of the guide of a company that lacks a rate, what it lacks: no guide is printed with
// the rate taken as zero.
ReportDataBand GpsFaltas() {
    ReportDataBand d = Detalhe("GPSFaltas");
    d.band.height = kLinha;
    d.band.AddText(2, 0, 180, kLinha, "GPS não calculada: [GPSFaltas.Falta]", ReportAlign::Left, kNormal);
    return d;
}

// The payroll relief of a company: its revenues and the employer's share in full and as owed.
ReportDataBand Desoneracao() {
    ReportDataBand d = Detalhe("PBM");
    const std::string ds = "PBM";
    ReportBand& b = d.band;
    b.height = 3 * kLinha + 2;
    b.AddText(2, 1, 120, kLinha, "Desoneração da folha (CPRB)", ReportAlign::Left, kNegrito);
    Total(b, 2, 1 + kLinha, "Receita bruta:", NumeroFormatado(ds + ".Receita_Total"));
    Total(b, 2, 1 + 2 * kLinha, "Receita desonerada:", NumeroFormatado(ds + ".Receita_Desonerada"));
    Total(b, 100, 1 + kLinha, "Patronal integral (20%):", NumeroFormatado(ds + ".Patronal_Integral"));
    Total(b, 100, 1 + 2 * kLinha, "Patronal devida:", NumeroFormatado(ds + ".Patronal_Devida"));
    return d;
}

ReportDataBand Domestica() {
    ReportDataBand d = Detalhe("SimplesDomestica");
    const std::string ds = "SimplesDomestica";
    ReportBand& b = d.band;
    b.height = 5 * kLinha + 2;
    b.AddText(2, 1, 120, kLinha, "Simples doméstico (DAE)", ReportAlign::Left, kNegrito);
    Total(b, 2, 1 + kLinha, "INSS empregado:", NumeroFormatado(ds + ".Valor_INSS_Empregado"));
    Total(b, 2, 1 + 2 * kLinha, "INSS empregador 8%:", NumeroFormatado(ds + ".Valor_INSS_Patronal"));
    Total(b, 2, 1 + 3 * kLinha, "GILRAT 0,8%:", NumeroFormatado(ds + ".Valor_GILRAT"));
    Total(b, 100, 1 + kLinha, "FGTS 8%:", NumeroFormatado(ds + ".Valor_FGTS"));
    Total(b, 100, 1 + 2 * kLinha, "FGTS compensatório 3,2%:", NumeroFormatado(ds + ".Valor_FGTS_Compensatorio"));
    Total(b, 100, 1 + 3 * kLinha, "Deduções:", NumeroFormatado(ds + ".Valor_Deducoes"));
    Total(b, 100, 1 + 4 * kLinha, "Total do DAE:", NumeroFormatado(ds + ".Valor_Total"));
    return d;
}

// What the company pays for the month.
ReportDataBand Impostos() {
    ReportDataBand d = Detalhe("DadosResumoImp");
    const std::string ds = "DadosResumoImp";
    ReportBand& b = d.band;
    b.height = 4 * kLinha + 2;
    b.AddText(2, 1, 120, kLinha, "Impostos e encargos do mês", ReportAlign::Left, kNegrito);
    Total(b, 2, 1 + kLinha, "IRRF retido:", NumeroFormatado(ds + ".Valor_IRRF"));
    Total(b, 2, 1 + 2 * kLinha, "INSS retido:", NumeroFormatado(ds + ".Valor_INSS"));
    Total(b, 2, 1 + 3 * kLinha, "FGTS:", NumeroFormatado(ds + ".Valor_FGTS"));
    Total(b, 100, 1 + kLinha, "GPS:", NumeroFormatado(ds + ".Valor_GPS"));
    Total(b, 100, 1 + 2 * kLinha, "DAE:", NumeroFormatado(ds + ".Valor_DAE"));
    return d;
}

ReportBand CabecalhoEmpresa(bool contabil) {
    ReportBand h;
    // The title heads every page already: the company's header names the company alone.
    h.height = kLinha + 2;
    h.AddText(0, 0.5, kLargura, kLinha,
              contabil ? "Empresa: [Dados.Codigo_Empresa] - [Dados.Nome_Empresa]"
                       : "Empresa: [Dados.Codigo_Empresa] - [Dados.Nome_Empresa]    CNPJ: [Dados.Cnpj_Empresa]",
              ReportAlign::Left, kNegrito);
    h.AddLine(0, kLinha + 1.5, kLargura, kLinha + 1.5, 0.4);
    return h;
}

void TotalGeral(report::Report& r) {
    ReportBand& s = r.summary;
    s.height = 5 * kLinha + 3;
    s.printIf = "TotalGeral";
    s.startNewPage = true;
    s.AddText(0, 0, kLargura, kLinha + 1, "Total geral das empresas", ReportAlign::Left, kFonteTitulo);
    Total(s, 2, 2 + kLinha, "Total de proventos:", "[GetDadoTotalGeral(0, 'Total_Proventos')]");
    Total(s, 2, 2 + 2 * kLinha, "Total de descontos:", "[GetDadoTotalGeral(0, 'Total_Descontos')]");
    Total(s, 2, 2 + 3 * kLinha, "Total líquido:", "[GetDadoTotalGeral(0, 'Total_Liquido')]");
    Total(s, 100, 2 + kLinha, "Colaboradores:", "[GetDadoTotalGeral(0, 'Qtd_Colaboradores')]");
    Total(s, 100, 2 + 2 * kLinha, "Total das GPS:", "[GetInfGPS(0, 'Valor_Total')]");
    Total(s, 100, 2 + 3 * kLinha, "Total dos DAE:", "[GetSimplesDomestica(0, 'Valor_Total')]");
}

}  // namespace

const std::map<std::string, TLayoutEspelhoResumo::Funcao>& TLayoutEspelhoResumo::Funcoes() {
    static const std::map<std::string, Funcao> funcoes{
        {"RetornaTitulo", {"function RetornaTitulo:string;", "FOLHA", "Retorna o Titulo do relatório"}},
        {"RetornaEmissao", {"function RetornaEmissao:Integer;", "FOLHA", "Retorna o tipo de emissão"}},
        {"RetornaTipoFolha", {"function RetornaTipoFolha:integer;", "FOLHA", "Retorna o Titulo de folha"}},
        {"GetRefFN", {"function GetRefFN: Integer;", "FOLHA", "Retorna a Ref da Folha."}},
        {"GetRefPag", {"function GetRefPag: Integer;", "FOLHA", "Retorna a Ref de pagamento."}},
        {"GetTotVerba", {"function GetTotVerba(prDao : integer; prCampo : string)", "RESUMO", "Retorna informação para total de verbas"}},
        {"GetInfGPS", {"function GetInfGPS(prDao : integer; prCampo : string)", "RESUMO", "Retorna informação GPS"}},
        {"GetDadoTotalGeral",
         {"function GetDadoTotalGeral(prDao : integer; prCampo : string)", "RESUMO", "Retorna informação total geral"}},
        {"GetSimplesDomestica",
         {"function GetSimplesDomestica(prDao : Integer; prCampo : String)", "RESUMO",
          "Retorna informação simples nacional doméstica"}},
        {"ValidaDataFGTSDigitalNaComplementar",
         {"function ValidaDataFGTSDigitalNaComplementar(prEmpresa : Integer; prColaborador : Integer) : Boolean;", "RESUMO",
          "Retorna o uso da sigla GFD para folha complementar"}},
        {"GetDataFGTSDigital",
         {"function GetDataFGTSDigital(prCodigoEmpresa : Integer) : Integer;", "RESUMO",
          "Retorna a referência do FGTS Digital no cadastro da empresa."}},
        {"GetDadosADC",
         {"function GetDadosADC(prCodEmp : string; prCodCol : string;prReferenciaFolhaNormal: string;prReferenciaFolhaComp: "
          "string;prCodContti : string)",
          "RESUMO", "Retorna texto com o código do ADC utilizado e o tipo que está no cadastro."}},
        {"GetDadosCad",
         {"function GetDadosCad(prCodEmp, prRef, prRefPag : Integer; prCPFCol, prPISCol : String) : String; virtual;", "RESUMO",
          "Retorna o CPF ou PIS de acordo com o FGTS Digital da empresa."}},
        {"GetReferenciaReoneracao",
         {"function GetReferenciaReoneracao : Integer;", "RESUMO", "Retorna a referência de início da reoneração."}},
    };
    return funcoes;
}

void TLayoutEspelhoResumo::Monta(report::Report& r, bool contabil, bool totalGeral) {
    r.master.dataset = "Dados";
    report::ReportGroup empresa;
    empresa.name = "Empresa";
    empresa.condition = "Dados.Codigo_Empresa";
    empresa.header = CabecalhoEmpresa(contabil);
    empresa.startNewPage = true;
    empresa.repeatHeaderOnNewPage = true;
    if (contabil) {
        ReportBand colunas;
        CabecalhoVerbas(colunas, "Quantidade");
        Empilha(empresa.header, colunas);
        LinhaVerba(r.master.band, "Dados", "[Dados.Quantidade]");
        r.master.groups.push_back(std::move(empresa));
        r.master.details.push_back(TotaisGerais("DadosFiltroResumoGeralContab"));
        r.master.details.push_back(Gps("DadosGPSContab"));
    } else {
        r.master.groups.push_back(std::move(empresa));
        // The employee's heading: code, name, the CPF or PIS, function and admission.
        ReportBand& b = r.master.band;
        b.height = 2 * kLinha + 2;
        b.AddRect(0, 0.5, kLargura, 2 * kLinha + 1, true);
        report::ReportItem& pessoa =
            b.AddText(2, 1, 110, kLinha, "[Dados.Codigo_Colaborador] - [Dados.Nome_Colaborador]", ReportAlign::Left, kNegrito);
        // A click on the employee opens his calculation: the keys of his payroll in twelve fields.
        pessoa.name = "MEMO17";
        pessoa.tag = kTagColaborador;
        b.AddText(112, 1, 76, kLinha,
                  "[GetDadosCad(Dados.Codigo_Empresa, GetRefFN, GetRefPag, Dados.CPF_COLABORADOR, Dados.Pis_Colaborador)]"
                  "Admissão: [FormatDate(Dados.Admissao_Colaborador)]",
                  ReportAlign::Right, kNormal);
        b.AddText(2, 1 + kLinha, 186, kLinha, "Função: [Dados.Funcao_Colaborador]", ReportAlign::Left, kNormal);
        ReportDataBand verbas = Detalhe("DadosVerbasColaborador");
        CabecalhoVerbas(verbas.header, "Referência");
        LinhaVerba(verbas.band, "DadosVerbasColaborador",
                   "[IIF(DadosVerbasColaborador.Referencia_Verba <> 0, FormatNumber(DadosVerbasColaborador.Referencia_Verba, 2), '')]");
        ReportBand& f = verbas.footer;
        f.height = 2 * kLinha + 3;
        f.AddLine(0, 0.5, kLargura, 0.5);
        f.AddText(2, 1, 60, kLinha, "Base INSS: " + NumeroFormatado("Dados.Base_INSS") + "   Base FGTS: " + NumeroFormatado("Dados.Base_FGTS"),
                  ReportAlign::Left, kNormal);
        f.AddText(2, 1 + kLinha, 100, kLinha,
                  "FGTS: " + NumeroFormatado("Dados.FGTS_Folha") + "   Base IRRF: " + NumeroFormatado("Dados.Base_IRRF") +
                      "[IIF(AliquotaEfetiva and Dados.Aliquota_Efetiva_INSS <> '', '   INSS alíquota efetiva: ' + "
                      "Dados.Aliquota_Efetiva_INSS, '')]",
                  ReportAlign::Left, kNormal);
        f.AddText(106, 1, 26, kLinha, "Totais:", ReportAlign::Right, kNegrito);
        f.AddText(134, 1, 26, kLinha, NumeroFormatado("Dados.Total_Proventos"), ReportAlign::Right, kNegrito);
        f.AddText(162, 1, 26, kLinha, NumeroFormatado("Dados.Total_Descontos"), ReportAlign::Right, kNegrito);
        f.AddText(106, 1 + kLinha, 54, kLinha, "Líquido:", ReportAlign::Right, kNegrito);
        f.AddText(162, 1 + kLinha, 26, kLinha, NumeroFormatado("Dados.Liquido_Folha"), ReportAlign::Right, kNegrito);
        r.master.details.push_back(std::move(verbas));
        // The vacations enjoyed and the situations of the period, under the employee's verbas.
        ReportDataBand ferias = Detalhe("DadosFerias");
        ferias.band.height = kLinha;
        ferias.band.AddText(2, 0, 186, kLinha,
                            "Férias: gozo de [FormatDate(DadosFerias.Inicio_Gozo)] a [FormatDate(DadosFerias.Fim_Gozo)] "
                            "([FormatNumber(DadosFerias.Dias_Gozo, 0)] dias), período aquisitivo de "
                            "[FormatDate(DadosFerias.Inicio_Aquisitivo)] a [FormatDate(DadosFerias.Fim_Aquisitivo)]",
                            ReportAlign::Left, kNormal);
        r.master.details.push_back(std::move(ferias));
        ReportDataBand situacao = Detalhe("DadosSituacao");
        situacao.band.height = kLinha;
        situacao.band.AddText(2, 0, 186, kLinha,
                              "Situação: [DadosSituacao.Codigo_Situacao] - [DadosSituacao.Descricao_Situacao] de "
                              "[FormatDate(DadosSituacao.Inicio_Situacao)]"
                              "[IIF(FormatDate(DadosSituacao.Fim_Situacao) <> '', ' a ' + FormatDate(DadosSituacao.Fim_Situacao), '')]",
                              ReportAlign::Left, kNormal);
        r.master.details.push_back(std::move(situacao));

        // The company's (or group's) summary after its last payroll.
        ReportDataBand resumo = Detalhe("DadosResVerProv");
        resumo.header.height = kLinha + 3;
        resumo.header.AddText(0, 2, kLargura, kLinha,
                              "Resumo da folha[IIF(DadosResVerProv.Cod_Tomador <> 0, ' - tomador/centro de custo ' + "
                              "DadosResVerProv.Cod_Tomador, '')]",
                              ReportAlign::Left, kFonteTitulo);
        ReportBand colunas;
        CabecalhoVerbas(colunas, "Quantidade");
        Empilha(resumo.header, colunas);
        LinhaVerba(resumo.band, "DadosResVerProv", "[DadosResVerProv.Quantidade]");
        resumo.band.printIf = "ResumoDetalhado";
        r.master.details.push_back(std::move(resumo));
        r.master.details.push_back(TotaisGerais("DadosFiltroResumoGeral"));
        // By service taker, its own guide at the end of its group; the company's after its last.
        r.master.details.push_back(Gps("DadosGPSTomador", "GPS do tomador/centro de custo [DadosGPSTomador.Cod_Tomador]"));
        r.master.details.push_back(Gps("DadosGPS"));
        r.master.details.push_back(GpsFaltas());
        r.master.details.push_back(Desoneracao());
        r.master.details.push_back(Domestica());
        r.master.details.push_back(Impostos());
    }
    if (totalGeral) TotalGeral(r);
}

}  // namespace pm
