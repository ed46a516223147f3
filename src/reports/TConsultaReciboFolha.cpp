#include "reports/TConsultaReciboFolha.h"

#include <optional>

#include "platform/core/Error.h"
#include "platform/core/TReferencia_VEK.h"
#include "platform/core/Texts.h"
#include "platform/db/DbContext.h"
#include "platform/db/ResultSet.h"
#include "platform/db/Transaction.h"

namespace pm {
namespace {

// Statement text and its parameters grown together, so that every value keeps its place.
struct Texto {
    std::string sql;
    DbParams params;
    Texto& operator()(std::string_view parte) {
        sql += parte;
        return *this;
    }
    Texto& operator()(std::string_view parte, DbValue valor) {
        sql += parte;
        params.push_back(std::move(valor));
        return *this;
    }
};

// " and <condition of the selection over the column>", nothing when nothing is selected.
void Condicao(Texto& t, const TSelecaoCodigos& selecao, std::string_view coluna) {
    const SqlCommand c = selecao.Condicao(coluna);
    if (c.sql.empty()) return;
    t.sql += " and " + c.sql;
    t.params.insert(t.params.end(), c.params.begin(), c.params.end());
}

// The employee's row of a table kept per competence (BDREFCOL) that is in force in the competence.
void JuntaVigente(Texto& t, std::string_view tabela, std::string_view alias, int competencia) {
    const std::string a(alias), tab(tabela);
    t(" left join " + tab + " " + a + " on " + a + ".BDCODEMP = REL01.BDCODEMP and " + a + ".BDCODCOL = REL01.BDCODCOL and " +
      a + ".BDREFCOL = (select max(X.BDREFCOL) from " + tab +
      " X where X.BDCODEMP = REL01.BDCODEMP and X.BDCODCOL = REL01.BDCODCOL and X.BDREFCOL <= ?)",
      competencia);
}

constexpr std::string_view kModeloMeiaPagina = "PRO LABORE MEIA PÁGINA";
constexpr std::string_view kReciboProLabore = "RECIBO DE PRO LABORE";

// The models of the partners' pay print only contributors and contracts of class 3: the half
// page for every kind, the plain one for the normal payroll.
bool SoProLabore(const std::string& modelo, int tipoFolha) {
    const std::string m = ToUpper(Trim(modelo));
    return m == kModeloMeiaPagina || (tipoFolha == 1 && m == kReciboProLabore);
}

// What the half page of the partners' pay names the payment.
const char* DescricaoTipoSalario(int tipoFolha) {
    switch (tipoFolha) {
        case 6: return "ADIANTAMENTO DE PRO LABORE";
        case 3: return "ADIANTAMENTO DE 13º SALÁRIO";
        case 4: return "13º SALÁRIO";
        case 5: return "COMPLEMENTO DE 13º SALÁRIO";
        case 8: return "FOLHA AVULSA";
        case 7:
        case 17: return "PRO LABORE COMPLEMENTAR";
        default: return "PRO LABORE";
    }
}

// The procedure that gives a kind's slip rows, and the suffix of its reference and value columns
// (BDREFVA13, BDREFAUXVA13, BDVALVA13 ...).
struct FonteFolha {
    int tipo;
    const char* procedimento;
    const char* sufixo;
};

constexpr FonteFolha kFontes[] = {
    {1, "KPX_SP_REL_RECIBO_FOLHA_NORMAL", "FN"}, {3, "KPX_SP_REL_RECIBO_AD13", "A13"},
    {4, "KPX_SP_REL_RECIBO_13SAL", "13"},       {5, "KPX_SP_REL_RECIBO_C13SAL", "C13"},
    {6, "KPX_SP_REL_RECIBO_ADIANTAMENTO", "AD"}, {7, "KPX_SP_REL_RECIBO_FOLCOMP", "FN"},
    {8, "KPX_SP_REL_RECIBO_FOLHA_AVULSA", "AD"}, {17, "KPX_SP_REL_RECIBO_FOLCOMP", "FN"},
    {TConsultaReciboFolha::kPreviaRescisao, "KPX_SP_REL_RECIBO_PREV_RESC", "FN"},
};

constexpr int kFolhaComplementar = 7, kFolhaAvulsa = 8, kFolhaAgrupada = 17;

// The complementary payrolls, one by one or with their competences grouped.
bool IsComplementar(int tipo) { return tipo == kFolhaComplementar || tipo == kFolhaAgrupada; }

// The grouped complementary payroll: one row per employee, verba, payment and competence
// complemented, summing what was paid; the references count only where they add up, and the IRRF
// base is the total one, when the complements were taxed together, else their sum.
constexpr const char* kAgrupamento =
    "(select CALC.BDCODEMP, CALC.BDCODCOL, CALC.BDCODVER, CALC.BDREFFC, max(CALC.BDREFCOMP) BDREFCOMP, TFC.BDREFFN, "
    "CALC.BDCTPSCOL, CALC.BDSERIECTPSCOL, CALC.BDDSERIECTPSCOL, CALC.BDRG, "
    "iif(max(CALC.BDTIPOREFVER) in (0, 4), 0.00, sum(CALC.BDREFVFN_SUM)) BDREFVFN_SUM, "
    "iif(max(CALC.BDTIPOREFVER) in (0, 4), 0.00, sum(CALC.BDREFAUXVFN_SUM)) BDREFAUXVFN_SUM, "
    "iif(max(CALC.BDTIPOREFVER) in (0, 4), 0.00, max(CALC.BDREFVFN_MAX)) BDREFVFN_MAX, "
    "iif(max(CALC.BDTIPOREFVER) in (0, 4), 0.00, max(CALC.BDREFAUXVFN_MAX)) BDREFAUXVFN_MAX, "
    "sum(CALC.BDVALVFN) BDVALVFN, sum(CALC.BDBINSS) BDBINSS, sum(CALC.BDBFGTS) BDBFGTS, sum(CALC.BDFGTS) BDFGTS, "
    "sum(CALC.BDQTDSALARIOHE) BDQTDSALARIOHE, "
    "iif(max(CALC.BDVERCALCRRA) = 0 and max(CALC.BDBASETOTAL) = 'TRUE', max(CALC.BDBIRRF), sum(CALC.BDBIRRF)) BDBIRRF, "
    "max(CALC.BDDATAFN) BDDATAFN, max(CALC.BDSALBASE) BDSALBASE, max(CALC.BDCNPJEMP) BDCNPJEMP, "
    "max(CALC.BDDESCVER) BDDESCVER, max(CALC.BDDESCREDVER) BDDESCREDVER, max(CALC.BDORDEMVER) BDORDEMVER, "
    "max(CALC.BDNOMCOL) BDNOMCOL, max(CALC.BDDATAADMCOL) BDDATAADMCOL, max(CALC.BDPISCOL) BDPISCOL, "
    "max(CALC.BDCPFCOL) BDCPFCOL, max(CALC.BDTIPOCODVER) BDTIPOCODVER, max(CALC.BDORDEMTIPOCODVER) BDORDEMTIPOCODVER, "
    "max(CALC.BDTIPOREFVER) BDTIPOREFVER, max(CALC.BDCODBAN) BDCODBAN, max(CALC.BDCODAG) BDCODAG, "
    "max(CALC.BDCTADEPCOL) BDCTADEPCOL, max(CALC.BDDIGCTADEPCOL) BDDIGCTADEPCOL, max(CALC.BDMODOPAGTOCOL) "
    "BDMODOPAGTOCOL, max(CALC.BDCLAVER) BDCLAVER, max(CALC.BDEMAILCOL) BDEMAILCOL, max(CALC.BDLIQUIDO) BDLIQUIDO "
    "from KPX_SP_REL_RECIBO_FOLCOMP(?, ?, ?, null, null, 1, ?) CALC join KPXF_EMP_TFOLHACOMP TFC on TFC.BDCODEMP = "
    "CALC.BDCODEMP and TFC.BDCODCOL = CALC.BDCODCOL and TFC.BDREFFC = CALC.BDREFFC and TFC.BDREFFN = CALC.BDREFFN "
    "group by CALC.BDCODEMP, CALC.BDCODCOL, CALC.BDCODVER, CALC.BDREFFC, TFC.BDREFFN, CALC.BDCTPSCOL, "
    "CALC.BDSERIECTPSCOL, CALC.BDDSERIECTPSCOL, CALC.BDRG)";

const FonteFolha* Fonte(int tipo) {
    for (const FonteFolha& f : kFontes)
        if (f.tipo == tipo) return &f;
    return nullptr;
}

// A run of one employee (the mirror's per person, a slip of one) has the procedure read his rows
// only; any other selection is filtered by the statement, over every row: null.
DbValue UmColaborador(const TSelecaoCodigos& colaboradores) {
    return colaboradores.Unica() ? DbValue(static_cast<int32_t>(colaboradores.faixas.front().de)) : DbValue();
}

// The kind's procedure with its arguments. Class and cost centre are filtered by the statement, as
// for every kind, so that they take several codes: the procedure gets null for both.
void Origem(Texto& t, const FonteFolha& k, const TFiltrosReciboFolha& f, int empresa, const TDateTime_VEK& primeiro,
            const TDateTime_VEK& ultimo) {
    // The grouped complementary payroll has no competence of its own: its payment day chooses it.
    const int competencia = k.tipo == kFolhaAgrupada ? 0 : f.competencia;
    if (k.tipo == kFolhaAgrupada) {
        t.sql += kAgrupamento;
        t.params.insert(t.params.end(), {DbValue(empresa), DbValue(competencia), DbValue(f.pagamento), UmColaborador(f.colaboradores)});
        t(" REL01");
        return;
    }
    t(std::string(k.procedimento) + "(?, ", empresa);
    // The kinds paid on a day ask for the payrolls of a period.
    const TDateTime_VEK inicio = f.dataInicial.IsEmpty() ? primeiro : f.dataInicial;
    const TDateTime_VEK fim = f.dataFinal.IsEmpty() ? ultimo : f.dataFinal;
    switch (k.tipo) {
        case 1:
        case TConsultaReciboFolha::kPreviaRescisao: t("?, null, null, ", f.competencia)("?, ", primeiro)("?, ", ultimo)("?, ", f.verbasFerias ? 0 : 1); break;
        // The 13th advance's procedure is told whether the run names its employees.
        case 3: t("?, null, null, ", f.competencia)("?, ", f.colaboradores.Vazia() ? 0 : 1); break;
        case 6: t("?, ", inicio)("?, null, null, ", fim); break;
        // The types chosen are filtered by the statement, as several may be.
        case kFolhaAvulsa: t("null, ?, ", inicio)("?, null, null, ", fim); break;
        case kFolhaComplementar: t("?, ", competencia)("?, null, null, 0, ", f.pagamento); break;
        default: t("?, null, null, ", f.competencia); break;
    }
    t("?)", UmColaborador(f.colaboradores));
    t(" REL01");
}

}  // namespace

bool TConsultaReciboFolha::TipoDisponivel(int tipoFolha) { return Fonte(tipoFolha) != nullptr; }

TConsultaReciboFolha::Comando TConsultaReciboFolha::Monta(const TFiltrosReciboFolha& f, int empresa) {
    const FonteFolha* fonte = Fonte(f.tipoFolha);
    if (fonte == nullptr) throw Error("TConsultaReciboFolha: kind without slip rows: " + std::to_string(f.tipoFolha));
    const bool normal = f.tipoFolha == 1 || f.tipoFolha == kPreviaRescisao;
    const bool complementar = IsComplementar(f.tipoFolha);
    // The normal and the complementary payrolls give a verba's greatest reference and their sum.
    const bool referenciaSomada = normal || complementar;
    const std::string s = fonte->sufixo;
    const TReferencia_VEK ref(f.competencia);
    const TDateTime_VEK primeiro = ref.GetPriDiaToDate(), ultimo = ref.GetUltDiaToDate();
    const bool meiaPagina = ToUpper(Trim(f.modelo)) == kModeloMeiaPagina;
    Texto t;
    t("select ");
    const bool centroCusto = f.imprimirCentroCusto || f.agruparCentroCusto;
    if (f.agruparCentroCusto) t("CCAGRUPA.BDCODTPCC bdcodtpcc, ");
    // A centre that serves a contracting party is named after it.
    if (f.imprimirCentroCusto)
        t("coalesce(TOM.BDCODTPCC, CC.BDCODTPCC) bdcodcc, coalesce(TOM.BDNOMETOM, CC.BDNOMCTA) bdnomecc, ");
    t("REL01.BDCODEMP Codigo_Empresa, REL01.BDCODCOL Codigo_Colaborador, REL01.BDCODVER Codigo_Verba, ");
    // A complementary payroll is of the month it is paid in; it complements the payroll of BDREFFN.
    t(complementar ? "REL01.BDREFCOMP Referencia_Folha, " : "REL01.BDREFFN Referencia_Folha, ");
    t("REL01.BDREFFN Competencia_FolhaN, REL01.BDCLAVER Classificacao_Verba, ");
    // Which payroll of the competence a slip is, where one employee has several: the loose
    // payroll's type and day, the complement's competence and payment, the grouped payment.
    if (f.tipoFolha == kFolhaAvulsa)
        t("cast(REL01.BDCODTCA as varchar(12)) || '-' || cast(REL01.BDDATA as varchar(12)) Chave_Recibo, "
          "REL01.BDCODTCA Tipo_Avulsa, ");
    else if (f.tipoFolha == kFolhaComplementar)
        t("cast(REL01.BDREFFN as varchar(12)) || '-' || cast(REL01.BDREFFC as varchar(12)) Chave_Recibo, ");
    else if (f.tipoFolha == kFolhaAgrupada)
        t("cast(REL01.BDREFFC as varchar(25)) Chave_Recibo, ");
    else
        t("cast('' as varchar(25)) Chave_Recibo, ");
    // The agreement (ADC) a complement was calculated by, none where it was not.
    if (complementar)
        t("(select TFC.BDCODACCONV from KPXF_EMP_TFOLHACOMP TFC where TFC.BDCODEMP = REL01.BDCODEMP and TFC.BDCODCOL = "
          "REL01.BDCODCOL and TFC.BDREFFN = REL01.BDREFFN and TFC.BDREFFC = REL01.BDREFFC) Codigo_Acordo, ");
    if (referenciaSomada)
        t("iif(REL01.BDTIPOREFVER = 4, REL01.BDREFVFN_MAX, REL01.BDREFVFN_SUM) Referencia_Verba, "
          "iif(REL01.BDTIPOREFVER = 4, REL01.BDREFAUXVFN_MAX, REL01.BDREFAUXVFN_SUM) Referencia_Auxiliar_Verba, ");
    else
        t("REL01.BDREFV" + s + " Referencia_Verba, REL01.BDREFAUXV" + s + " Referencia_Auxiliar_Verba, ");
    const std::string valor = "REL01.BDVALV" + s;
    t("iif(REL01.BDTIPOCODVER in (0, 2), " + valor + ", cast(0 as numeric(18,4))) Proventos_Folha, "
      "iif(REL01.BDTIPOCODVER in (0, 2), cast(0 as numeric(18,4)), " + valor + ") Descontos_Folha, "
      "REL01.BDORDEMTIPOCODVER, REL01.BDSALBASE Salario_Base, REL01.BDBINSS Inss_Folha, REL01.BDBFGTS Base_Fgts, "
      "REL01.BDFGTS FGTS_Folha, REL01.BDBIRRF IRRF_Folha, REL01.BDLIQUIDO Liquido_Folha, REL01.BDCNPJEMP Cnpj_Empresa, "
      "REL01.BDDESCVER Descricao_Verba, REL01.BDDESCREDVER Descricao_Reduzida_Verba, REL01.BDORDEMVER Ordem_Verba, "
      "REL01.BDNOMCOL Nome_Colaborador, REL01.BDDATAADMCOL Admissao_Colaborador, REL01.BDPISCOL Pis_Colaborador, "
      "REL01.BDCPFCOL Cpf_Colaborador, REL01.BDTIPOCODVER Tipo_Codigo_Verba, REL01.BDTIPOREFVER Tipo_Referencia_Verba, "
      "REL01.BDCTADEPCOL Conta_Banco_Colaborador, REL01.BDDIGCTADEPCOL Digito_Conta_Banco_Colaborador, "
      "REL01.BDMODOPAGTOCOL Modo_Pagamento, ");
    // The 13th complement has no payment date of its own.
    t(f.tipoFolha == 5 ? "cast(null as date) Data_Referencia, " : "REL01.BDDATAFN Data_Referencia, ");
    t("VINCDIA.BDCODPLAFUC Codigo_Plano_Funcao, VINCDIA.BDCODTFUC Codigo_Funcao, ");
    t(f.funcaoDetalhada ? "cast(coalesce(nullif(trim(FUC.BDDESCFUNCDET), ''), FUC.BDDESCTFUC) as varchar(1000)) Funcao_Colaborador, "
                        : "cast(FUC.BDDESCTFUC as varchar(1000)) Funcao_Colaborador, ");
    // A bank or branch missing from the registers still shows the codes the employee's row keeps.
    t("coalesce(BAN.BDNOMBAN, lpad(REL01.BDCODBAN, 3, '0')) Nome_Banco, "
      "coalesce(AGBAN.BDCODAGBAN, cast(REL01.BDCODAG as varchar(10))) Agencia, AGBAN.BDCODAGBANDV Digito_Agencia, "
      "FUC.BDCODCBO CBO_Codigo, "
      "CBO.BDDESCCBO CBO_Colaborador, REL01.BDCTPSCOL CTPS_Colaborador, REL01.BDSERIECTPSCOL CTPS_Serie_Colaborador, "
      "REL01.BDDSERIECTPSCOL CTPS_Digito_Serie_Colaborador, REL01.BDRG RG_Colaborador, "
      // The loose payroll names its type; no other kind has one.
      + std::string(f.tipoFolha == kFolhaAvulsa ? "cast(coalesce(REL01.BDDESCTCA, '') as varchar(100)) Descricao_Avulsa, "
                                           : "cast(null as varchar(100)) Descricao_Avulsa, ") +
      "COLADM.BDFICHAREGCOL Ficha_Registro, "
      "coalesce(nullif(trim(EMPCALC.BDREFHOREMP), ''), 'FALSE') BDREFHOREMP, coalesce(CALC.BDPERCGORJ, 0) BDPERCGORJ, "
      "CALC.BDTIPOCOL, REL01.BDEMAILCOL, REL01.BDQTDSALARIOHE, EMPREF.BDNOMEMP Nome_Empresa, ");
    // Only the normal payroll's verbas have print levels and hidden codes.
    t(normal ? "REL01.BDNIVELORDEM, REL01.BDIMPCOD, " : "0 BDNIVELORDEM, cast('TRUE' as varchar(5)) BDIMPCOD, ");
    t("coalesce(CALC.BDAULISTA, 'FALSE') BDAULISTA");
    if (meiaPagina)
        t(", COLCAD.BDLOGRCOL, COLCAD.BDENDCOL, COLCAD.BDNUMCOL, COLCAD.BDBAICOL, COLCAD.BDCEPCOL, COLCAD.BDCOMPLCOL, "
          "CIDCOL.BDNOMCID BDNOMCIDCOL, UFCOL.BDSIGLAUF BDSIGLAUFCOL, SALMIN.BDSALMIN, cast('" +
          std::string(DescricaoTipoSalario(f.tipoFolha)) + "' as varchar(40)) BDDESCTIPOSAL");
    t(" from ");
    Origem(t, *fonte, f, empresa, primeiro, ultimo);
    // The function in force when the payroll is paid: at the month's end, for a complement on its
    // payment.
    TDateTime_VEK contrato = ultimo;
    if (f.tipoFolha == kFolhaAgrupada && !f.dataFinal.IsEmpty()) contrato = f.dataFinal;
    if (f.tipoFolha == kFolhaComplementar && f.pagamento > 0 && f.pagamento < 1000000)
        contrato = TReferencia_VEK(f.pagamento).GetUltDiaToDate();
    t(" left join KPX_EMP_TCOL_VINCDIA VINCDIA on VINCDIA.BDCODEMP = REL01.BDCODEMP and VINCDIA.BDCODCOL = REL01.BDCODCOL "
      "and VINCDIA.BDDATACOL = (select max(X.BDDATACOL) from KPX_EMP_TCOL_VINCDIA X where X.BDCODEMP = REL01.BDCODEMP "
      "and X.BDCODCOL = REL01.BDCODCOL and X.BDDATACOL <= ?)",
      contrato);
    JuntaVigente(t, "KPX_EMP_TCOLCON_VINC", "VINC", f.competencia);
    // The allocation in force at the month's end; for the salary advance, on its day; for the
    // loose payroll, at the end of the period.
    if (centroCusto) {
        t(" left join KPXF_EMP_TPREPFN CCAGRUPA on CCAGRUPA.BDCODEMP = REL01.BDCODEMP and CCAGRUPA.BDCODCOL = REL01.BDCODCOL "
          "and CCAGRUPA.BDORDEM = (select first 1 X.BDORDEM from KPXF_EMP_TPREPFN X where X.BDCODEMP = REL01.BDCODEMP and "
          "X.BDCODCOL = REL01.BDCODCOL and X.BDDATAENTRADA <= ");
        if (f.tipoFolha == 6)
            t("REL01.BDDATA");
        else if (f.tipoFolha == kFolhaAvulsa)
            t("?", f.dataFinal.IsEmpty() ? ultimo : f.dataFinal);
        else
            t("?", ultimo);
        t(" order by X.BDDATAENTRADA desc, X.BDHORAENTRADA desc, X.BDORDEM desc) left join CENTROS_TPCC CC on "
          "CC.BDCODCENTRO = CCAGRUPA.BDCODCENTRO and CC.BDCODTPCC = CCAGRUPA.BDCODTPCC left join KPX_BASE_TCUSTOM TOM on "
          "TOM.BDCODCENTRO = CCAGRUPA.BDCODCENTRO and TOM.BDCODTPCC = CCAGRUPA.BDCODTPCC and "
          "trim(coalesce(TOM.BDNOMETOM, '')) <> ''");
    }
    t(" left join KPX_FUNCOES_TFUC FUC on FUC.BDCODPLAFUC = VINCDIA.BDCODPLAFUC and FUC.BDCODTFUC = VINCDIA.BDCODTFUC"
      " left join KPX_BASE_TCBO CBO on CBO.BDCODCBO = FUC.BDCODCBO"
      " left join TBANCOS BAN on BAN.BDCODBAN = REL01.BDCODBAN"
      " left join TBANCOS_AG AGBAN on AGBAN.BDCODBAN = REL01.BDCODBAN and AGBAN.BDCODAG = REL01.BDCODAG"
      " left join KPX_EMP_TCOL_ADM COLADM on COLADM.BDCODEMP = REL01.BDCODEMP and COLADM.BDCODCOL = REL01.BDCODCOL"
      " left join KPXF_BASE_TEMPCALC EMPCALC on EMPCALC.BDCODEMP = REL01.BDCODEMP and EMPCALC.BDREFEMP = (select "
      "max(X.BDREFEMP) from KPXF_BASE_TEMPCALC X where X.BDCODEMP = REL01.BDCODEMP and X.BDREFEMP <= ?)",
      f.competencia);
    JuntaVigente(t, "KPXF_EMP_TCOLCON_FGTSGPS", "CATEGORIAS", f.competencia);
    if (!f.sindicato.Vazia()) JuntaVigente(t, "KPX_EMP_TCOL_VINC", "COLVINC", f.competencia);
    JuntaVigente(t, "KPXF_EMP_TCOL_CALC", "CALC", f.competencia);
    if (meiaPagina) {
        JuntaVigente(t, "KPX_EMP_TCOLCON_CAD", "COLCAD", f.competencia);
        t(" left join TCIDADE CIDCOL on CIDCOL.BDCODCID = COLCAD.BDCODCID left join TUF UFCOL on UFCOL.BDCODUF = "
          "CIDCOL.BDCODUF left join KPXF_TABELAS_TSALMIN SALMIN on SALMIN.BDREFSM = (select max(X.BDREFSM) from "
          "KPXF_TABELAS_TSALMIN X where X.BDREFSM <= ?)",
          f.competencia);
    }
    t(" left join TEMPRESAS_REF EMPREF on EMPREF.BDCODEMP = REL01.BDCODEMP and EMPREF.BDREFEMP = coalesce((select "
      "max(X.BDREFEMP) from TEMPRESAS_REF X where X.BDCODEMP = REL01.BDCODEMP and X.BDREFEMP <= ?), ",
      f.competencia);
    t("(select min(X.BDREFEMP) from TEMPRESAS_REF X where X.BDCODEMP = REL01.BDCODEMP))");
    t(" where 1 = 1");
    Condicao(t, f.colaboradores, "REL01.BDCODCOL");
    Condicao(t, f.funcao, "VINCDIA.BDCODTFUC");
    Condicao(t, f.sindicato, "COLVINC.BDCODSINTRAB");
    Condicao(t, f.classe, "VINC.BDCODCLA");
    if (f.tipoFolha == kFolhaAvulsa) Condicao(t, f.tiposAvulsa, "REL01.BDCODTCA");
    // Allocated to one of the centres at some time in the month: entered by its end, not replaced
    // before it began.
    if (const SqlCommand centros = f.tipoCentroCusto.Condicao("P.BDCODTPCC"); !centros.sql.empty()) {
        t.sql += " and exists (select 1 from KPXF_EMP_TPREPFN P where P.BDCODEMP = REL01.BDCODEMP and P.BDCODCOL = "
                 "REL01.BDCODCOL and " + centros.sql;
        t.params.insert(t.params.end(), centros.params.begin(), centros.params.end());
        t(" and P.BDDATAENTRADA <= ? and not exists (select 1 from KPXF_EMP_TPREPFN Q where Q.BDCODEMP = P.BDCODEMP and "
          "Q.BDCODCOL = P.BDCODCOL and Q.BDDATAENTRADA > P.BDDATAENTRADA and ",
          ultimo)("Q.BDDATAENTRADA <= ?))", primeiro);
    }
    if (const SqlCommand situacao = CondicaoSituacao(f.situacao, "REL01", f.competencia); !situacao.sql.empty()) {
        t.sql += " and " + situacao.sql;
        t.params.insert(t.params.end(), situacao.params.begin(), situacao.params.end());
    }
    if (SoProLabore(f.modelo, f.tipoFolha)) t(" and ((coalesce(COLADM.BDCONTRCOL, 0) = 1) or (VINC.BDCODCLA = 3))");
    // The complements leave the vacation verbas out here; the normal payroll's procedure does.
    if (complementar && f.verbasFeriasHabilitada && !f.verbasFerias)
        t(" and ((substring(REL01.BDCLAVER from 1 for 5) < '0.100') or (substring(REL01.BDCLAVER from 1 for 5) >= "
          "'0.200')) and substring(REL01.BDCLAVER from 1 for 9) not in ('9.010.0.2', '9.010.1.2') and "
          "substring(REL01.BDCLAVER from 1 for 5) <> '0.710'");
    if (!f.verbasInformativas) t(" and coalesce(REL01.BDTIPOCODVER, 0) in (0, 1)");
    // The 13th complement's rows of the competence only, whatever else its procedure gives.
    if (f.tipoFolha == 5) t(" and REL01.BDREFFN = ?", f.competencia);
    // Intermittent workers have their own slip; a contract without categories is no such worker.
    // The salary advance and the loose payroll have no intermittent workers to leave out.
    if (f.tipoFolha != 6 && f.tipoFolha != kFolhaAvulsa)
        t(" and not ((coalesce(CATEGORIAS.BDCATEGORIACOL, 0) = 4) and (coalesce(CATEGORIAS.BDCATEGORIAESOCIAL, 0) = 111))");
    t(" order by REL01.BDCODEMP");
    if (f.agruparCentroCusto) t(", CCAGRUPA.BDCODTPCC");
    t(f.ordemAlfabetica ? ", upper(REL01.BDNOMCOL), REL01.BDCODCOL" : ", REL01.BDCODCOL");
    // A complement by its payment, then the competence it complements; a loose payroll by its day.
    t(complementar ? ", REL01.BDREFFC, REL01.BDREFFN" : f.tipoFolha == kFolhaAvulsa ? ", REL01.BDREFFN, REL01.BDDATA, REL01.BDCODTCA"
                                                                                : ", REL01.BDREFFN");
    // Each kind's lines in the order its verbas print: the normal payroll by its kind of verba, the
    // others by the print order of that kind.
    t(normal ? ", REL01.BDTIPOCODVER, REL01.BDORDEMVER, REL01.BDCODVER"
                       : ", REL01.BDORDEMTIPOCODVER, REL01.BDORDEMVER, REL01.BDCODVER");
    return {std::move(t.sql), std::move(t.params)};
}

namespace {

// The rows of one company, made from the statement's columns at its first row (or, when it has
// none, from the statement itself: the callers read the columns all the same) and each row added.
template <class Linhas, class Cria, class Junta>
Linhas Le(DbContext& db, const TFiltrosReciboFolha& filtros, int empresa, Cria cria, Junta junta) {
    std::optional<Linhas> linhas;
    Transaction leitura(db.Connection(), DbContext::ReadOptions());
    TConsultaReciboFolha::Percorre(leitura, filtros, empresa, [&](const std::vector<DbColumn>& colunas, const DbRow& linha) {
        if (!linhas) linhas.emplace(cria(colunas));
        junta(*linhas, linha);
    });
    if (!linhas) linhas.emplace(cria(leitura.Prepared(TConsultaReciboFolha::Monta(filtros, empresa).sql)->Columns()));
    leitura.Commit();
    return std::move(*linhas);
}

}  // namespace

DbRows TConsultaReciboFolha::Executa(DbContext& db, const TFiltrosReciboFolha& filtros, int empresa) {
    return Le<DbRows>(
        db, filtros, empresa,
        [](const std::vector<DbColumn>& colunas) {
            DbRows linhas;
            linhas.columns = colunas;
            return linhas;
        },
        [](DbRows& linhas, const DbRow& linha) { linhas.rows.push_back(linha); });
}

report::CompactRows TConsultaReciboFolha::ExecutaCompacta(DbContext& db, const TFiltrosReciboFolha& filtros, int empresa) {
    return Le<report::CompactRows>(
        db, filtros, empresa, [](const std::vector<DbColumn>& colunas) { return report::CompactRows(colunas); },
        [](report::CompactRows& linhas, const DbRow& linha) { linhas.Append(linha); });
}

void TConsultaReciboFolha::Percorre(Transaction& leitura, const TFiltrosReciboFolha& filtros, int empresa,
                                   const Visitante& visitante) {
    const Comando c = Monta(filtros, empresa);
    ResultSet linhas = leitura.Prepared(c.sql)->Open(c.params);
    while (linhas.Next()) visitante(linhas.Columns(), linhas.Row());
}

}  // namespace pm
