#include "platform/paycontrols/sefip/TExportacaoSefipDBMGR.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>

#include "platform/core/CpfCnpj.h"
#include "platform/core/Error.h"
#include "platform/core/IListaProblemas.h"
#include "platform/core/TReferencia_VEK.h"
#include "platform/core/Texts.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/paycontrols/provisao/TTaxasEmpresa.h"
#include "platform/paycontrols/sefip/LayoutSefip.h"

namespace pm {

namespace {

using Linha = TLinhaLarguraFixa;

// SEFIP movement codes of the eSocial termination reasons (table 19); any other reason is "L".
struct MotivoSefip {
    int esocial;
    const char* sefip;
};
constexpr MotivoSefip kMotivos[] = {
    {1, "H"},  {2, "I1"}, {3, "I1"}, {4, "J"},  {5, "I2"}, {6, "I3"}, {7, "J"},  {9, "S2"}, {10, "S2"},
    {11, "I2"}, {12, "I2"}, {14, "I4"}, {17, "K"}, {18, "U1"},
};
// The codes that tell whether the rescission FGTS was paid (GRRF): "S" or "N"; others blank.
bool MovimentoComGRRF(std::string_view codigo) {
    return codigo == "I1" || codigo == "I2" || codigo == "I3" || codigo == "I4" || codigo == "L";
}

int TipoInscricao(std::string_view documento) { return OnlyDigits(documento).size() == 11 ? 3 : 1; }

bool DocumentoValido(std::string_view documento) {
    const std::string d = OnlyDigits(documento);
    return d.size() == 11 ? IsValidCpf(d) : IsValidCnpj(d);
}

// Contribuintes individuais (SEFIP categories 11, 13 to 18, 24 and 25): no FGTS, and their
// remuneration is the INSS base (Lei 8.212/1991 art. 22 III, art. 28 III).
bool ContribuinteIndividual(int categoria) {
    return categoria == 11 || (categoria >= 13 && categoria <= 18) || categoria == 24 || categoria == 25;
}
// The categories that are employed with a work card and FGTS option (CLT art. 13; Lei 8.036/1990).
bool EmpregadoComCtps(int categoria) {
    return categoria == 1 || categoria == 3 || categoria == 4 || categoria == 6 || categoria == 7 || categoria == 26;
}

// The SEFIP category of a worker whose record holds only the eSocial category (table 01).
struct CategoriaSefip {
    int esocial;
    int sefip;
};
constexpr CategoriaSefip kCategorias[] = {
    {101, 1}, {103, 7}, {104, 6}, {105, 4}, {111, 1}, {721, 5}, {722, 11}, {723, 11},
};
int CategoriaDoESocial(int esocial) {
    for (const CategoriaSefip& c : kCategorias)
        if (c.esocial == esocial) return c.sefip;
    return 0;
}

std::string Competencia(int yyyymm) { return TReferencia_VEK(yyyymm).GetParseToStr(FmtMonthYear); }

// DDD and number as one 12-digit phone; what does not fit keeps its last digits.
std::string Telefone(std::string_view ddd, std::string_view fone) {
    std::string d = OnlyDigits(ddd) + OnlyDigits(fone);
    if (d.size() > 12) d = d.substr(d.size() - 12);
    return d;
}

std::string Endereco(const DbRows& r, size_t i, const char* logr, const char* end, const char* num) {
    std::string s = std::string(Trim(r.At(i, logr).AsString())) + " " + std::string(Trim(r.At(i, end).AsString())) + " " +
                    std::string(Trim(r.At(i, num).AsString()));
    return std::string(Trim(s));
}

// What the records 00 and 10 need of an address: each datum missing or invalid is one sentence
// naming its owner, so that the file is never written with blanks or zeros in their place.
std::vector<std::string> FaltasEndereco(const std::string& dono, const DbRows& r, const char* end, const char* bairro,
                                        const char* cep, const char* cidade, const char* uf) {
    std::vector<std::string> faltas;
    if (Trim(r.At(0, end).AsString()).empty()) faltas.push_back(dono + " sem logradouro.");
    if (Trim(r.At(0, bairro).AsString()).empty()) faltas.push_back(dono + " sem bairro.");
    const std::string c = OnlyDigits(r.At(0, cep).AsString());
    if (c.size() != 8 || std::stol(c) == 0) faltas.push_back(dono + " sem CEP válido.");
    if (Trim(r.At(0, cidade).AsString()).empty()) faltas.push_back(dono + " sem cidade.");
    if (Trim(r.At(0, uf).AsString()).size() != 2) faltas.push_back(dono + " sem UF.");
    return faltas;
}

// CBO as the file takes it: "0" and the family (first four digits of the occupation).
std::string Cbo(std::string_view codigo) {
    const std::string d = OnlyDigits(codigo);
    if (d.empty() || std::stol(d) == 0) return "";
    return "0" + PadLeft(d, 6, '0').substr(0, 4);
}

struct Trabalhador {
    std::string pis;
    TDateTime_VEK admissao;
    int categoria = 0;
    std::string nome;
    int matricula = 0;  // 0: none (contributors)
    std::string ctps, serie;
    TDateTime_VEK opcao, nascimento;
    std::string cbo;
    Currency remSem13, rem13, desconto, baseINSS, base13Mov, base13GPS;
    int ocorrencia = 0;
    std::vector<std::string> movimentos;  // record 32 lines
};

struct Empresa {
    int codigo = 0;
    std::string inscricao;  // kind and number: the order of the companies in a file
    int contador = 0;
    std::vector<std::string> linhas;  // 10, 12, 30/32 in order
};


DbParams Concat(DbParams a, const DbParams& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::string Cond(const SqlCommand& c) { return c.sql.empty() ? std::string() : " and (" + c.sql + ")"; }

}  // namespace

TExportacaoSefipDBMGR::TExportacaoSefipDBMGR(DbContext& db) : db_(db) {}

std::string TExportacaoSefipDBMGR::CodigoMovimentacaoRescisao(int motivo) {
    for (const MotivoSefip& m : kMotivos)
        if (m.esocial == motivo) return m.sefip;
    return "L";
}

int TExportacaoSefipDBMGR::CodigoRecolhimento(DbContext& db, int codImp) {
    Transaction t(db.Connection(), DbContext::ReadOptions());
    DbRows r = t.Query("select BDCODREC from TIMPOSTO where BDCODIMP = ?", {codImp});
    return r.rows.empty() ? 0 : r.At(0, "BDCODREC").AsInt32();
}

const std::vector<TLinhaExportacaoSefip>& TExportacaoSefipDBMGR::getExportacao() {
    linhas_.clear();
    bloqueio_.SetPodeExportar(false);
    bloqueio_.SetPostergado(false);
    bloqueio_.SetMensagem("");
    // Every datum the file needs and lacks is named; one of them stops the whole export, so that
    // no file goes out with zeros or blanks in its place.
    int problemas = 0;
    auto problema = [&](std::string texto) {
        ++problemas;
        if (incons_ != nullptr) incons_->Problema(std::move(texto));
    };
    if (p_.codImp == 0) {
        bloqueio_.SetMensagem("Imposto não informado!");
        return linhas_;
    }
    codRec_ = CodigoRecolhimento(db_, p_.codImp);
    if (codRec_ == 0) {
        bloqueio_.SetMensagem(fmt::format("O imposto {} não tem código de recolhimento da ^Sefip!", p_.codImp));
        return linhas_;
    }
    if (p_.competencia == 0) {
        bloqueio_.SetMensagem("Competência não informada!");
        return linhas_;
    }
    bloqueio_.SetPodeExportar(true);
    // A complementary payroll of a competence before the FGTS Digital paid from 03/2024 on is
    // collected in the GFIP of 02/2024.
    int competenciaArquivo = p_.decimoTerceiro ? (p_.competencia / 100) * 100 + 13 : p_.competencia;
    if (!p_.decimoTerceiro && p_.tipo == 1 && p_.competencia < 202403 && p_.refPagamento >= 202403) {
        bloqueio_.SetPostergado(true);
        competenciaArquivo = 202402;
    }
    const int modalidade = p_.decimoTerceiro ? 1 : p_.modalidade;
    const std::string modalidadeTexto = modalidade == 0 ? "" : std::to_string(modalidade);
    const int ano = p_.competencia / 100;
    const TDateTime_VEK inicio = TDateTime_VEK::FromYmd(ano, p_.decimoTerceiro ? 12 : p_.competencia % 100, 1);
    const TDateTime_VEK fim = inicio.LastDayOfMonth();

    Transaction t(db_.Connection(), DbContext::ReadOptions());
    t.Query("select rdb$set_context('USER_SESSION', 'W_ANOMES', ?) from rdb$database",
            {DbValue(std::to_string(p_.decimoTerceiro ? ano * 100 + 12 : p_.competencia))});

    // Companies with anything of the competence.
    std::string fontes;
    DbParams fp;
    if (p_.decimoTerceiro) {
        fontes = "select COL.BDCODEMP from KPXF_EMP_T13SAL COL where COL.BDANO13 = ?" + Cond(p_.empresas);
        fp = Concat({ano}, p_.empresas.params);
    } else {
        fontes = "select COL.BDCODEMP from KPXF_EMP_TFOLHANORMAL COL where COL.BDREFFN = ?" + Cond(p_.empresas);
        fp = Concat({p_.competencia}, p_.empresas.params);
        if (!p_.semAutonomos) {
            fontes += " union select COL.BDCODEMP from KPXF_BASE_CALC_TERC COL where COL.BDREFINSSSERV = ?" + Cond(p_.empresas);
            fp = Concat(Concat(fp, {p_.competencia}), p_.empresas.params);
        }
    }
    DbRows codigos = t.Query("select distinct BDCODEMP from (" + fontes + ") order by 1", fp);

    std::map<std::string, std::vector<Empresa>> arquivos;  // by file key
    std::map<std::string, std::pair<int, int>> chaves;        // file key -> (accountant, company of the key)
    for (size_t e = 0; e < codigos.rows.size(); ++e) {
        const int codEmp = codigos.At(e, "BDCODEMP").AsInt32();
        DbRows emp = t.Query(
            "select E.BDNOMEMP, E.BDCNPJEMP, E.BDLOGREMP, E.BDENDEMP, E.BDNUMEMP, E.BDBAIEMP, E.BDCEPEMP, E.BDDDDEMP, "
            "E.BDFONEEMP, E.BDCODCNAE, coalesce(E.BDCODCONTRH, E.BDCODCONT) BDCODCONT, C.BDNOMCID, U.BDSIGLAUF "
            "from VW_TEMPRESAS_REF E left join TCIDADE C on C.BDCODCID = E.BDCODCID left join TUF U on U.BDCODUF = C.BDCODUF "
            "where E.BDCODEMP = ?",
            {codEmp});
        if (emp.rows.empty()) {
            problema(fmt::format("Empresa {} sem cadastro na competência.", codEmp));
            continue;
        }
        const std::string cnpj = OnlyDigits(emp.At(0, "BDCNPJEMP").AsString());
        const std::string donoEmp = fmt::format("Empresa {}", codEmp);
        if (cnpj.empty()) problema(donoEmp + " sem CNPJ.");
        else if (!DocumentoValido(cnpj)) problema(fmt::format("Empresa {} com CNPJ {} inválido.", codEmp, cnpj));
        // The CNAE is kept as a number: a code of 7 digits whose leading zero the number drops.
        if (emp.At(0, "BDCODCNAE").IsNull() || emp.At(0, "BDCODCNAE").AsInt32() <= 0 || emp.At(0, "BDCODCNAE").AsInt32() > 9999999)
            problema(donoEmp + " sem CNAE válido (7 dígitos).");
        for (std::string& f : FaltasEndereco(donoEmp, emp, "BDENDEMP", "BDBAIEMP", "BDCEPEMP", "BDNOMCID", "BDSIGLAUF"))
            problema(std::move(f));
        DbRows gps = t.Query(
            "select first 1 G.BDSIMPLESGPS, G.BDCODPAGGPS, G.BDCENTRALIZACAO, F.BDCODTERC "
            "from KPXF_BASE_TEMPGPS G left join KPX_BASE_TFPAS_TERCEIROS F on F.BDCODFPASTERC = G.BDCODFPASTERC "
            "where G.BDCODEMP = ? and G.BDREFEMP <= ? order by G.BDREFEMP desc",
            {codEmp, inicio.Year() * 100 + inicio.Month()});

        Empresa empresa;
        empresa.codigo = codEmp;
        empresa.inscricao = fmt::format("{}{}", TipoInscricao(cnpj), cnpj);
        empresa.contador = p_.respEmpresa ? 0 : (p_.contador > 0 ? p_.contador : emp.At(0, "BDCODCONT").AsInt32());

        std::vector<Trabalhador> trabalhadores;
        Currency salFam, salMat;
        if (!p_.semColaboradores) {
            std::string valores;
            DbParams vp;
            if (p_.decimoTerceiro) {
                valores = "select COL.BDCODEMP, COL.BDCODCOL, cast(0 as numeric(18,4)) REMSEM13, cast(0 as numeric(18,4)) REM13, "
                          "sum(COL.BDINSS13) INSS, cast(0 as numeric(18,4)) BINSS, cast(0 as numeric(18,4)) B13MOV, "
                          "sum(COL.BDBINSS13) B13GPS, cast(0 as numeric(18,4)) SALFAM, cast(0 as numeric(18,4)) SALMAT "
                          "from KPXF_EMP_T13SAL COL where COL.BDCODEMP = ? and COL.BDANO13 = ?" + Cond(p_.colaboradores) +
                          " group by COL.BDCODEMP, COL.BDCODCOL";
                vp = Concat({codEmp, ano}, p_.colaboradores.params);
            } else {
                // The month's stored payroll; a termination of the month is paid by it, so its row
                // holds the termination's values.
                valores = "select COL.BDCODEMP, COL.BDCODCOL, COL.BDBFGTSFN REMSEM13, COL.BDBFGTS13FN REM13, "
                          "coalesce(COL.BDINSSFN, 0) + coalesce(COL.BDINSS13FN, 0) INSS, COL.BDBINSSFN BINSS, "
                          "COL.BDBINSS13FN B13MOV, cast(0 as numeric(18,4)) B13GPS, COL.BDSALFAMFN SALFAM, COL.BDSALMATEMPFN SALMAT "
                          "from KPXF_EMP_TFOLHANORMAL COL where COL.BDCODEMP = ? and COL.BDREFFN = ?" + Cond(p_.colaboradores);
                vp = Concat({codEmp, p_.competencia}, p_.colaboradores.params);
            }
            DbRows col = t.Query(
                "select V.*, C.BDDATAADMCOL, C.BDDATANASCCOL, CAD.BDNOMCOL, DOC.BDPISCOL, DOC.BDCTPSCOL, DOC.BDSERIECTPSCOL, "
                "G.BDCATEGORIACOL, G.BDCATEGORIAESOCIAL, G.BDDATAOPCAOFGTSCOL, G.BDOCORRENCIACOL, "
                "coalesce((select first 1 F.BDCODCBO from KPX_EMP_TCOL_VINCDIA D join KPX_FUNCOES_TFUC F "
                "  on F.BDCODPLAFUC = D.BDCODPLAFUC and F.BDCODTFUC = D.BDCODTFUC "
                "  where D.BDCODEMP = V.BDCODEMP and D.BDCODCOL = V.BDCODCOL and D.BDDATACOL <= ? order by D.BDDATACOL desc), "
                " (select F.BDCODCBO from KPX_EMP_TCOLCON_PARTIDA P join KPX_FUNCOES_TFUC F "
                "  on F.BDCODPLAFUC = P.BDCODPLAFUC and F.BDCODTFUC = P.BDCODTFUC "
                "  where P.BDCODEMP = V.BDCODEMP and P.BDCODCOL = V.BDCODCOL)) BDCODCBO "
                "from (" + valores + ") V join KPX_EMP_TCOLCON C on C.BDCODEMP = V.BDCODEMP and C.BDCODCOL = V.BDCODCOL "
                "left join VW_KPX_EMP_TCOLCON_CAD CAD on CAD.BDCODEMP = V.BDCODEMP and CAD.BDCODCOL = V.BDCODCOL "
                "left join VW_KPX_EMP_TCOLCON_DOCREF DOC on DOC.BDCODEMP = V.BDCODEMP and DOC.BDCODCOL = V.BDCODCOL "
                "left join VW_KPXF_EMP_TCOLCON_FGTSGPS G on G.BDCODEMP = V.BDCODEMP and G.BDCODCOL = V.BDCODCOL",
                Concat({fim}, vp));
            std::map<int, size_t> porCodigo;
            for (size_t i = 0; i < col.rows.size(); ++i) {
                Trabalhador w;
                const int codCol = col.At(i, "BDCODCOL").AsInt32();
                const std::string quem = fmt::format("Colaborador {} da empresa {}", codCol, codEmp);
                w.pis = OnlyDigits(col.At(i, "BDPISCOL").AsString());
                w.admissao = col.At(i, "BDDATAADMCOL").AsDate();
                w.categoria = col.At(i, "BDCATEGORIACOL").IsNull() ? 0 : col.At(i, "BDCATEGORIACOL").AsInt32();
                if (w.categoria == 0 && !col.At(i, "BDCATEGORIAESOCIAL").IsNull())
                    w.categoria = CategoriaDoESocial(col.At(i, "BDCATEGORIAESOCIAL").AsInt32());
                w.nome = col.At(i, "BDNOMCOL").AsString();
                w.matricula = codCol;
                w.ctps = OnlyDigits(col.At(i, "BDCTPSCOL").AsString());
                w.serie = OnlyDigits(col.At(i, "BDSERIECTPSCOL").AsString());
                w.opcao = col.At(i, "BDDATAOPCAOFGTSCOL").IsNull() ? w.admissao : col.At(i, "BDDATAOPCAOFGTSCOL").AsDate();
                w.nascimento = col.At(i, "BDDATANASCCOL").AsDate();
                w.cbo = Cbo(col.At(i, "BDCODCBO").AsString());
                const Currency baseINSS = col.At(i, "BINSS").AsCurrency();
                if (ContribuinteIndividual(w.categoria)) {
                    // A partner's pró-labore or a director's fees: no FGTS base, the remuneration is
                    // the INSS base, declared in both fields.
                    w.remSem13 = baseINSS;
                    w.baseINSS = baseINSS;
                } else {
                    // An employee's remuneration is his FGTS base; the INSS base is declared only where
                    // it differs (notice indemnified, leave of accident or military service), since
                    // otherwise the remuneration is taken as the contribution's base.
                    w.remSem13 = col.At(i, "REMSEM13").AsCurrency();
                    if (baseINSS != w.remSem13) w.baseINSS = baseINSS;
                }
                w.rem13 = col.At(i, "REM13").AsCurrency();
                w.ocorrencia = col.At(i, "BDOCORRENCIACOL").AsInt32();
                // The employee's INSS is declared only with more than one link (occurrences 05 to 08).
                if (w.ocorrencia >= 5 && w.ocorrencia <= 8) w.desconto = col.At(i, "INSS").AsCurrency();
                w.base13Mov = col.At(i, "B13MOV").AsCurrency();
                w.base13GPS = col.At(i, "B13GPS").AsCurrency();
                salFam += col.At(i, "SALFAM").AsCurrency();
                salMat += col.At(i, "SALMAT").AsCurrency();
                if (w.categoria == 0) problema(quem + " sem categoria da Sefip (nem categoria do eSocial que a dê).");
                if (!IsValidPis(w.pis))
                    problema(w.pis.empty() ? quem + " sem PIS." : fmt::format("{} com PIS {} inválido.", quem, w.pis));
                if (w.cbo.empty()) problema(quem + " sem CBO.");
                if (EmpregadoComCtps(w.categoria)) {
                    if (w.ctps.empty() || std::stol(w.ctps) == 0) problema(quem + " sem número da CTPS.");
                    if (w.serie.empty() || std::stol(w.serie) == 0) problema(quem + " sem série da CTPS.");
                }
                porCodigo[codCol] = trabalhadores.size();
                trabalhadores.push_back(std::move(w));
            }
            if (!p_.decimoTerceiro) {
                // A movement of a worker the month's payroll does not hold cannot be declared: it is
                // named, never dropped.
                auto movimento = [&](int codCol, const std::string& codigo, TDateTime_VEK data, const std::string& indFgts,
                                     const std::string& motivo) {
                    auto it = porCodigo.find(codCol);
                    if (it == porCodigo.end()) {
                        problema(fmt::format("Colaborador {} da empresa {} com {} em {} sem a folha calculada na competência {}.",
                                             codCol, codEmp, motivo, data.ToString(), Competencia(p_.competencia)));
                        return;
                    }
                    Trabalhador& w = trabalhadores[it->second];
                    Linha l(sefip::kRegistro32);
                    l.Numero("tipoInscricao", TipoInscricao(cnpj)).Digitos("inscricao", cnpj).Digitos("pis", w.pis)
                        .Data("admissao", w.admissao).Numero("categoria", w.categoria).Texto("nome", w.nome)
                        .Texto("codigoMovimentacao", codigo).Data("dataMovimentacao", data).Texto("indRecFGTS", indFgts);
                    w.movimentos.push_back(l.Linha());
                };
                DbRows sit = t.Query(
                    "select COL.BDCODCOL, COL.BDCODSIT, P.BDDESCSIT, COL.BDDATAINISEFIP, COL.BDDATAFIMSIT, "
                    "(select first 1 D.BDCODMFGENT from KPX_BASE_TPREPSIT_DIA D where D.BDCODSIT = COL.BDCODSIT "
                    "  and D.BDDATASTD <= COL.BDDATAINISEFIP order by D.BDDATASTD desc) ENT, "
                    "(select first 1 D.BDCODMFGSAI from KPX_BASE_TPREPSIT_DIA D where D.BDCODSIT = COL.BDCODSIT "
                    "  and D.BDDATASTD <= COL.BDDATAINISEFIP order by D.BDDATASTD desc) SAI "
                    "from KPX_EMP_TSITCOL COL left join KPX_BASE_TPREPSIT P on P.BDCODSIT = COL.BDCODSIT "
                    "where COL.BDCODEMP = ? and ((COL.BDDATAINISEFIP between ? and ?) "
                    "or (COL.BDDATAFIMSIT between ? and ?))" + Cond(p_.colaboradores) +
                        " order by COL.BDCODCOL, COL.BDDATAINISEFIP",
                    Concat({codEmp, inicio, fim, inicio, fim}, p_.colaboradores.params));
                for (size_t i = 0; i < sit.rows.size(); ++i) {
                    const int codCol = sit.At(i, "BDCODCOL").AsInt32();
                    const TDateTime_VEK ini = sit.At(i, "BDDATAINISEFIP").AsDate();
                    const TDateTime_VEK fimSit = sit.At(i, "BDDATAFIMSIT").AsDate();
                    const std::string situacao = fmt::format("situação {} - {}", sit.At(i, "BDCODSIT").AsInt32(),
                                                             std::string(Trim(sit.At(i, "BDDESCSIT").AsString())));
                    // The leave and its return take the codes of their situation; a situation without
                    // them would leave the worker's leave out of the file.
                    auto declara = [&](const char* coluna, TDateTime_VEK data, const char* qual) {
                        const std::string codigo(Trim(sit.At(i, coluna).AsString()));
                        if (codigo.empty()) {
                            problema(fmt::format("Colaborador {} da empresa {}: a {} não tem o código de movimentação da Sefip "
                                                 "do {} (Cadastro de situações).",
                                                 codCol, codEmp, situacao, qual));
                            return;
                        }
                        movimento(codCol, codigo, data, "", situacao);
                    };
                    if (ini >= inicio && ini <= fim) declara("ENT", ini, "afastamento");
                    if (!fimSit.IsEmpty() && fimSit >= inicio && fimSit <= fim) declara("SAI", fimSit, "retorno");
                }
                DbRows resc = t.Query(
                    "select COL.BDCODCOL, COL.BDCODPRES, P.BDDESCPRES, COL.BDDATARESCISAO, COL.BDDATAPAGGRFC, P.BDCODMOTESRESC "
                    "from KPX_EMP_TRESCISAO COL left join KPX_BASE_TPREPRESC P on P.BDCODPRES = COL.BDCODPRES "
                    "where COL.BDCODEMP = ? and COL.BDREFRESCISAO = ?" + Cond(p_.colaboradores),
                    Concat({codEmp, p_.competencia}, p_.colaboradores.params));
                for (size_t i = 0; i < resc.rows.size(); ++i) {
                    const int codCol = resc.At(i, "BDCODCOL").AsInt32();
                    if (resc.At(i, "BDCODMOTESRESC").IsNull() || resc.At(i, "BDCODMOTESRESC").AsInt32() == 0) {
                        problema(fmt::format("Colaborador {} da empresa {}: o motivo de rescisão {} - {} não tem o motivo do "
                                             "eSocial que dá o código de movimentação da Sefip (Cadastro de motivos de rescisão).",
                                             codCol, codEmp, resc.At(i, "BDCODPRES").AsInt32(),
                                             std::string(Trim(resc.At(i, "BDDESCPRES").AsString()))));
                        continue;
                    }
                    const std::string codigo = CodigoMovimentacaoRescisao(resc.At(i, "BDCODMOTESRESC").AsInt32());
                    const std::string ind = MovimentoComGRRF(codigo) ? (resc.At(i, "BDDATAPAGGRFC").IsNull() ? "N" : "S") : "";
                    movimento(codCol, codigo, resc.At(i, "BDDATARESCISAO").AsDate(), ind, "rescisão");
                }
            }
        }
        if (!p_.decimoTerceiro && !p_.semAutonomos) {
            DbRows ter = t.Query(
                "select SRV.BDCODTER, sum(SRV.BDBASEINSS) BASE, sum(SRV.BDVALORINSS) INSS, sum(SRV.BDBASEINSSOUTROS) OUTROS, "
                "T.BDNOMTER, T.BDNITTER, V.BDCBO, "
                "(select first 1 F.BDCATEGORIATER from KPXF_BASE_TTERC_FGTSGPS F where F.BDCODTER = SRV.BDCODTER "
                "  and F.BDREFTER <= ? order by F.BDREFTER desc) CAT "
                "from KPXF_BASE_CALC_TERC SRV join TTERCEIROS T on T.BDCODTER = SRV.BDCODTER "
                "left join KPX_BASE_TTERC_VINC V on V.BDCODTER = SRV.BDCODTER "
                "where SRV.BDCODEMP = ? and SRV.BDREFINSSSERV = ?" + Cond(p_.autonomos) +
                " group by SRV.BDCODTER, T.BDNOMTER, T.BDNITTER, V.BDCBO",
                Concat({p_.competencia, codEmp, p_.competencia}, p_.autonomos.params));
            for (size_t i = 0; i < ter.rows.size(); ++i) {
                Trabalhador w;
                w.pis = OnlyDigits(ter.At(i, "BDNITTER").AsString());
                w.categoria = ter.At(i, "CAT").IsNull() || ter.At(i, "CAT").AsInt32() == 0 ? 13 : ter.At(i, "CAT").AsInt32();
                w.nome = ter.At(i, "BDNOMTER").AsString();
                w.cbo = Cbo(ter.At(i, "BDCBO").AsString());
                w.remSem13 = ter.At(i, "BASE").AsCurrency();
                // A contributor who also contributes elsewhere in the month: occurrence 05 and what was withheld here.
                if (ter.At(i, "OUTROS").AsCurrency() > Currency::Zero()) {
                    w.ocorrencia = 5;
                    w.desconto = ter.At(i, "INSS").AsCurrency();
                }
                const std::string quem = fmt::format("Autônomo {} da empresa {}", ter.At(i, "BDCODTER").AsInt32(), codEmp);
                if (!IsValidPis(w.pis))
                    problema(w.pis.empty() ? quem + " sem NIT." : fmt::format("{} com NIT {} inválido.", quem, w.pis));
                if (w.cbo.empty()) problema(quem + " sem CBO.");
                trabalhadores.push_back(std::move(w));
            }
        }
        if (trabalhadores.empty()) continue;
        std::stable_sort(trabalhadores.begin(), trabalhadores.end(), [](const Trabalhador& a, const Trabalhador& b) {
            if (a.pis != b.pis) return a.pis < b.pis;
            if (a.admissao != b.admissao) return a.admissao < b.admissao;
            return a.categoria < b.categoria;
        });

        Linha r10(sefip::kRegistro10);
        const int simples = gps.rows.empty() || gps.At(0, "BDSIMPLESGPS").IsNull() ? 1 : gps.At(0, "BDSIMPLESGPS").AsInt32();
        const bool optante = simples == 2 || simples == 3 || simples == 6;
        // The RAT rate with one decimal (2% as 20); an optant of the SIMPLES declares none. The rates
        // come from the company's charge rates, which name what is missing (RAT, FAP, FPAS and its
        // entities): "00" would declare no accident insurance at all. The FAP is typed in the SEFIP
        // program, not carried by the file, but without it the program's adjusted RAT is wrong.
        const TTaxasEmpresa taxas = TTaxasEmpresa::Le(t, codEmp, inicio.GetAnoMes());
        for (const std::string& f : taxas.Faltas()) problema(f);
        int64_t rat = 0;
        if (!optante && taxas.AliquotaRat()) rat = taxas.AliquotaRat()->Raw() / 1000;
        if (!gps.rows.empty() && !optante && Trim(gps.At(0, "BDCODTERC").AsString()).empty() && taxas.Fpas())
            problema(fmt::format("Empresa {}: o código de outras entidades (terceiros) do FPAS {} não está cadastrado na competência {} "
                                 "(Tabela de FPAS).",
                                 codEmp, *taxas.Fpas(), Competencia(p_.competencia)));
        r10.Numero("tipoInscricao", TipoInscricao(cnpj)).Digitos("inscricao", cnpj).Texto("nome", emp.At(0, "BDNOMEMP").AsString())
            .Texto("logradouro", Endereco(emp, 0, "BDLOGREMP", "BDENDEMP", "BDNUMEMP")).Texto("bairro", emp.At(0, "BDBAIEMP").AsString())
            .Digitos("cep", emp.At(0, "BDCEPEMP").AsString()).Texto("cidade", emp.At(0, "BDNOMCID").AsString())
            .Texto("uf", emp.At(0, "BDSIGLAUF").AsString())
            .Digitos("telefone", Telefone(emp.At(0, "BDDDDEMP").AsString(), emp.At(0, "BDFONEEMP").AsString()))
            .Numero("cnae", emp.At(0, "BDCODCNAE").AsInt32()).Numero("rat", rat)
            .Numero("centralizacao", gps.rows.empty() ? 0 : gps.At(0, "BDCENTRALIZACAO").AsInt32()).Numero("simples", simples)
            .Numero("fpas", taxas.Fpas() ? *taxas.Fpas() : 0)
            .Digitos("outrasEntidades", optante || gps.rows.empty() ? "0" : gps.At(0, "BDCODTERC").AsString())
            .Numero("codPagamentoGPS", gps.rows.empty() || gps.At(0, "BDCODPAGGPS").IsNull() ? 2100 : gps.At(0, "BDCODPAGGPS").AsInt32())
            .Valor("salarioFamilia", salFam).Valor("salarioMaternidade", salMat);
        empresa.linhas.push_back(r10.Linha());
        if (codRec_ == 650 || codRec_ == 660) {
            Linha r12(sefip::kRegistro12);
            r12.Numero("tipoInscricao", TipoInscricao(cnpj)).Digitos("inscricao", cnpj).Digitos("processo", p_.processo)
                .Numero("anoProcesso", p_.anoProcesso).Numero("vara", p_.vara).Competencia("periodoInicio", p_.refIni)
                .Competencia("periodoFim", p_.refFim);
            empresa.linhas.push_back(r12.Linha());
        }
        for (const Trabalhador& w : trabalhadores) {
            Linha r30(sefip::kRegistro30);
            r30.Numero("tipoInscricao", TipoInscricao(cnpj)).Digitos("inscricao", cnpj).Digitos("pis", w.pis)
                .Data("admissao", w.admissao).Numero("categoria", w.categoria).Texto("nome", w.nome)
                .Texto("cbo", w.cbo).Valor("remuneracaoSem13", w.remSem13).Valor("remuneracao13", w.rem13)
                .Valor("descontoSegurado", w.desconto).Valor("baseINSS", w.baseINSS).Valor("base13Movimento", w.base13Mov)
                .Valor("base13GPS", w.base13GPS).Texto("ocorrencia", w.ocorrencia == 0 ? "" : fmt::format("{:02}", w.ocorrencia));
            if (w.matricula > 0) r30.Numero("matricula", w.matricula);
            else r30.Brancos("matricula");
            // Work card of the employed only; the FGTS option of those with FGTS (a director with FGTS
            // has one, a partner none); the birth date of all but the contribuintes individuais.
            if (EmpregadoComCtps(w.categoria)) r30.Digitos("ctps", w.ctps).Digitos("serieCtps", w.serie);
            else r30.Brancos("ctps").Brancos("serieCtps");
            const bool comFgts = w.matricula > 0 && !ContribuinteIndividual(w.categoria);
            r30.Data("dataOpcao", comFgts ? w.opcao : TDateTime_VEK());
            r30.Data("nascimento", ContribuinteIndividual(w.categoria) ? TDateTime_VEK() : w.nascimento);
            empresa.linhas.push_back(r30.Linha());
            for (const std::string& m : w.movimentos) empresa.linhas.push_back(m);
        }
        const std::string chave =
            fmt::format("{:06}|{:03}|{}|{:09}", empresa.contador, codRec_, modalidadeTexto, p_.separarEmpresas ? codEmp : 0);
        chaves[chave] = {empresa.contador, p_.separarEmpresas ? codEmp : 0};
        arquivos[chave].push_back(std::move(empresa));
    }

    for (auto& [chave, empresas] : arquivos) {
        const int contador = chaves[chave].first;
        // The companies of a file follow the order of their inscriptions.
        std::stable_sort(empresas.begin(), empresas.end(), [](const Empresa& a, const Empresa& b) { return a.inscricao < b.inscricao; });
        // The responsible: the accountant's office, or the file's first company.
        Linha r00(sefip::kRegistro00);
        DbRows resp;
        if (contador > 0) {
            resp = t.Query(
                "select K.BDNOMESC NOME, K.BDCNPJESC DOC, K.BDNOMECONT CONTATO, K.BDLOGRESC LOGR, K.BDENDESC ENDE, K.BDNUMESC NUM, "
                "K.BDBAIESC BAIRRO, K.BDCEPESC CEP, C.BDNOMCID CIDADE, U.BDSIGLAUF UF, K.BDDDDESC DDD, K.BDFONEESC FONE, K.BDEMAILESC EMAIL "
                "from KPX_BASE_TCONTADOR K left join TCIDADE C on C.BDCODCID = K.BDCODCID left join TUF U on U.BDCODUF = C.BDCODUF "
                "where K.BDCODCONT = ?",
                {contador});
            if (resp.rows.empty()) problema(fmt::format("Contador responsável {} não cadastrado.", contador));
        }
        const bool doContador = !resp.rows.empty();
        if (resp.rows.empty()) {
            resp = t.Query(
                "select E.BDNOMEMP NOME, E.BDCNPJEMP DOC, E.BDNOMEMP CONTATO, E.BDLOGREMP LOGR, E.BDENDEMP ENDE, E.BDNUMEMP NUM, "
                "E.BDBAIEMP BAIRRO, E.BDCEPEMP CEP, C.BDNOMCID CIDADE, U.BDSIGLAUF UF, E.BDDDDEMP DDD, E.BDFONEEMP FONE, E.BDEMAILEMP EMAIL "
                "from VW_TEMPRESAS_REF E left join TCIDADE C on C.BDCODCID = E.BDCODCID left join TUF U on U.BDCODUF = C.BDCODUF "
                "where E.BDCODEMP = ?",
                {empresas.front().codigo});
        }
        const std::string doc = OnlyDigits(resp.At(0, "DOC").AsString());
        // The company's own data were named with the company; the office's are named here.
        if (doContador) {
            const std::string dono = fmt::format("Contador responsável {}", contador);
            if (!DocumentoValido(doc)) problema(dono + " sem CNPJ/CPF válido do escritório.");
            for (std::string& f : FaltasEndereco(dono, resp, "ENDE", "BAIRRO", "CEP", "CIDADE", "UF")) problema(std::move(f));
        }
        // Modalities 1 and 9 declare no FGTS collection.
        const bool semFgts = modalidade == 1 || modalidade == 9;
        r00.Numero("tipoInscricao", TipoInscricao(doc)).Digitos("inscricao", doc).Texto("nome", resp.At(0, "NOME").AsString())
            .Texto("contato", resp.At(0, "CONTATO").AsString()).Texto("logradouro", Endereco(resp, 0, "LOGR", "ENDE", "NUM"))
            .Texto("bairro", resp.At(0, "BAIRRO").AsString()).Digitos("cep", resp.At(0, "CEP").AsString())
            .Texto("cidade", resp.At(0, "CIDADE").AsString()).Texto("uf", resp.At(0, "UF").AsString())
            .Digitos("telefone", Telefone(resp.At(0, "DDD").AsString(), resp.At(0, "FONE").AsString()))
            .Texto("email", resp.At(0, "EMAIL").AsString()).Competencia("competencia", competenciaArquivo)
            .Numero("codRecolhimento", codRec_).Texto("indRecFGTS", semFgts ? "" : std::to_string(p_.deposito))
            .Texto("modalidade", modalidadeTexto).Data("dataRecFGTS", !semFgts && p_.deposito == 2 ? p_.pagFGTS : TDateTime_VEK())
            .Numero("indRecINSS", p_.indRecINSS).Data("dataRecINSS", p_.indRecINSS == 2 ? p_.pagINSS : TDateTime_VEK())
            .Numero("tipoInscFornecedor", TipoInscricao(doc)).Digitos("inscFornecedor", doc);
        auto adiciona = [&](std::string linha, int codEmp) {
            linhas_.push_back({chave, std::move(linha), codRec_, contador, modalidadeTexto, codEmp});
        };
        adiciona(r00.Linha(), 0);
        for (Empresa& e : empresas)
            for (std::string& l : e.linhas) adiciona(std::move(l), e.codigo);
        adiciona(Linha(sefip::kRegistro90).Linha(), 0);
    }
    t.Commit();
    if (problemas > 0) {
        linhas_.clear();
        bloqueio_.SetPodeExportar(false);
        bloqueio_.SetMensagem("Exportação não realizada! Corrija os dados da lista de inconsistências.");
    }
    return linhas_;
}

std::vector<int> TExportacaoSefipDBMGR::GravaExportacao() {
    std::vector<int> chaves;
    if (linhas_.empty()) return chaves;
    Transaction t(db_.Connection(), db_.WriteOptions());
    const int ordem = t.Query("select next value for GEN_KPX_ARQ_EXP_SEFIP_ORDEM from rdb$database").rows.at(0).at(0).AsInt32();
    std::string arquivoAtual;
    int chave = 0;
    int ordemLinha = 0;
    const bool complementar = p_.tipo == 1;
    for (const TLinhaExportacaoSefip& l : linhas_) {
        if (l.bdARQ != arquivoAtual || chave == 0) {
            arquivoAtual = l.bdARQ;
            chave = t.Query("select next value for GEN_KPX_ARQ_EXP_SEFIP from rdb$database").rows.at(0).at(0).AsInt32();
            ordemLinha = 0;
            t.Execute("insert into KPX_ARQ_EXP_SEFIP (BDCHAVE, BDCODIMP, BDCOMPETENCIA, BDTIPO, BDMODALIDADE, BDCOMPPAG, "
                      "BDTIPOFOLCOMP, BDCODREC, BDCONTADOR, BDORDEMEXPORTACAO, BDDEPOSITO, BDRECINSS, BDDATAPAGFGTS, BDDATAPAGINSS, "
                      "BDDATAHORA) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, CURRENT_TIMESTAMP)",
                      {chave, p_.codImp, p_.competencia, complementar ? 1 : 0, l.BDMODALIDADE,
                       complementar ? DbValue(p_.refPagamento) : DbValue(nullptr), complementar ? DbValue(p_.tipoFC) : DbValue(nullptr),
                       l.bdCODREC, l.BDCONTADOR, ordem, p_.deposito - 1, p_.indRecINSS - 1, p_.pagFGTS, p_.pagINSS});
            chaves.push_back(chave);
        }
        t.Execute("insert into KPX_ARQ_EXP_SEFIP_REG (BDCHAVE, BDORDEMARQ, BDREGISTRO, BDCODEMP) values (?, ?, ?, ?)",
                  {chave, ++ordemLinha, l.bdREG, l.BDCODEMP == 0 ? DbValue(nullptr) : DbValue(l.BDCODEMP)});
    }
    t.Commit();
    return chaves;
}

}  // namespace pm
