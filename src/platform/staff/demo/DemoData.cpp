#include "platform/staff/demo/DemoData.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

#include "platform/core/CpfCnpj.h"
#include "platform/core/Error.h"
#include "platform/db/DbRows.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/staff/managers/ConfiguracaoRescisaoMTEPadrao.h"
#include "platform/staff/employees/TEmployeeWriter.h"

namespace pm {

namespace {

constexpr std::string_view kBaseCnpj = "482719360001";
constexpr const char* kNomeEmpresa = "Panificadora Trigo Dourado Ltda";
constexpr int kDomingo = 1, kSabado = 7;  // GetDiaDaSemana
// The company starts its activity this many months before the demo month.
constexpr int kMesesDeAtividade = 72;

constexpr std::array<std::string_view, 24> kNomes{
    "Ana",    "Bruno",   "Carla",   "Diego",   "Elisa",  "Fábio",  "Gabriela", "Heitor",
    "Iara",   "João",    "Larissa", "Marcos",  "Natália", "Otávio", "Paula",    "Quirino",
    "Renata", "Sérgio",  "Tatiana", "Ulisses", "Vânia",  "Wagner", "Yasmin",   "Zeca"};
constexpr std::array<std::string_view, 20> kSobrenomes{
    "Albuquerque", "Barreto", "Cavalcanti", "Damasceno", "Esteves", "Figueira", "Guimarães",
    "Holanda",     "Ipiranga", "Junqueira", "Lacerda",   "Macedo",  "Nogueira", "Orlandi",
    "Pimentel",    "Queiroz",  "Rezende",   "Siqueira",  "Toledo",  "Vasconcelos"};
constexpr std::array<std::string_view, 8> kFilhos{"Alice", "Benício", "Cecília", "Davi", "Eloá", "Gael", "Helena", "Theo"};

// Monthly salaries as multiples of the minimum wage, in tenths: from the minimum to past the
// INSS ceiling.
constexpr std::array<int, 12> kFaixasSalario{10, 11, 13, 15, 18, 22, 27, 33, 40, 50, 62, 80};

// A fixed sequence, so that the demo is the same on every machine.
class Sequencia {
public:
    uint32_t Proximo(uint32_t limite) {
        estado_ = estado_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<uint32_t>((estado_ >> 33) % limite);
    }

private:
    uint64_t estado_ = 20240601;
};

std::string Cpf(int indice) {
    for (int64_t base = 100000000 + (static_cast<int64_t>(indice) * 7654321) % 899999999;; ++base) {
        std::string cpf = MakeCpf(std::to_string(base));
        if (IsValidCpf(cpf)) return cpf;
    }
}

void SeNovo(Transaction& t, const std::string& tabela, const std::string& chave, const std::string& colunas,
            const DbParams& valores) {
    std::string marcas;
    for (size_t i = 0; i < valores.size(); ++i) marcas += i ? ", ?" : "?";
    DbParams params{valores.front()};
    params.insert(params.end(), valores.begin(), valores.end());
    t.Execute("merge into " + tabela + " T using RDB$DATABASE on T." + chave + " = ? when not matched then insert (" +
                  colunas + ") values (" + marcas + ")",
              params);
}

// The functions of the bakery and their CBO 2002 occupations (Portaria MTE 397/2002): the SEFIP,
// the RAIS and eSocial name each worker's occupation by it.
struct TFuncaoDemo {
    const char* nome;
    int cbo;
    const char* ocupacao;
};
constexpr std::array<TFuncaoDemo, 5> kFuncoes{{
    {"Padeiro", 848305, "Padeiro"},
    {"Confeiteiro", 848310, "Confeiteiro"},
    {"Atendente", 521140, "Atendente de lojas e mercados"},
    {"Auxiliar administrativo", 411005, "Auxiliar de escritório"},
    {"Gerente", 141415, "Gerente de loja e supermercado"},
}};

// The registers the demo employees point to, kept when the database has them already.
void Cadastros(Transaction& t) {
    SeNovo(t, "KPX_BASE_TCLASSE", "BDCODCLA", "BDCODCLA, BDDESCCLA, BDGRUPOCLA", {1, "Empregados", 1});
    SeNovo(t, "KPX_BASE_TCLASSE", "BDCODCLA", "BDCODCLA, BDDESCCLA, BDGRUPOCLA", {2, "Sócios e diretores", 2});
    SeNovo(t, "KPX_BASE_TSINDTRAB", "BDCODSINTRAB", "BDCODSINTRAB, BDDESCSINTRAB, BDAPESINTRAB, BDCNPJSINTRAB",
           {1, "Sindicato dos Trabalhadores nas Indústrias de Panificação", "Sindpan", MakeCnpj("613052870001")});
    SeNovo(t, "KPX_BASE_TFUNCOES", "BDCODPLAFUC", "BDCODPLAFUC, BDNOMPLAFUC", {1, "Funções da panificação"});
    for (size_t i = 0; i < kFuncoes.size(); ++i)
        t.Execute("merge into KPX_FUNCOES_TFUC T using RDB$DATABASE on T.BDCODPLAFUC = 1 and T.BDCODTFUC = ? "
                  "when not matched then insert (BDCODPLAFUC, BDCODTFUC, BDDESCTFUC) values (1, ?, ?)",
                  {static_cast<int>(i + 1), static_cast<int>(i + 1), kFuncoes[i].nome});
}

// The company's own rows (fixed and per competence); a private stand-in for the company writer.
void Empresa(Transaction& t, int codigo, const std::string& cnpj, TReferencia_VEK inicio, int planoCentros) {
    t.Execute("insert into TEMPRESAS (BDCODEMP, BDCNPJEMP, BDDATAINIATIVEMP) values (?, ?, ?)",
              {codigo, cnpj, inicio.GetPriDiaToDate()});
    t.Execute("insert into TEMPRESAS_REF (BDCODEMP, BDREFEMP, BDNOMEMP, BDAPEEMP, BDSITEMP, BDCODCENTROS) values (?, ?, ?, ?, 'FALSE', ?)",
              {codigo, inicio.GetAnoMesDB(), kNomeEmpresa, "Trigo Dourado", planoCentros});
    t.Execute("insert into KPXF_BASE_TEMPCALC (BDCODEMP, BDREFEMP, BDPAGEMP, BDPAGEMPCONTR, BDREFHOREMP) values (?, ?, 2, 2, 'FALSE')",
              {codigo, inicio.GetAnoMesDB()});
    t.Execute("insert into KPXF_BASE_TEMPVINC (BDCODEMP, BDREFEMP, BDCODINSS, BDCODIR) values (?, ?, 1, 1)",
              {codigo, inicio.GetAnoMesDB()});
    t.Execute("insert into KPX_BASE_TEMPVINC (BDCODEMP, BDREFEMP, BDCODPLAFUC) values (?, ?, 1)", {codigo, inicio.GetAnoMesDB()});
}

// What the company declares to eSocial: its tax data, its phase-in, one lotação per cost centre
// and a suspended tax process, so that its table events can be generated.
void DadosESocial(Transaction& t, int codigo, TReferencia_VEK inicio, int planoCentros) {
    t.Execute("insert into KPXF_BASE_TEMPESOCIAL (BDCODEMP, BDREFEMP, BDCODCLATRI, BDINDDESFOLHA, BDINDICATIVOREGELETR) "
              "values (?, ?, 99, 0, 0)",
              {codigo, inicio.GetAnoMesDB()});
    // The register's figures are written by CompletaDadosDemonstracao, for new and older demos alike.
    t.Execute("insert into KPXF_BASE_TEMPGPS (BDCODEMP, BDREFEMP) values (?, ?)", {codigo, inicio.GetAnoMesDB()});
    t.Execute("insert into KPX_ESOCIAL_TFASEAMENTO (BDCODEMP, BDGRUPO, BDOPCAOESOCIAL) values (?, 2, 2)", {codigo});
    for (int centro = 1; centro <= 3; ++centro)
        t.Execute("insert into KPX_BASE_TCUSTOM (BDCODCENTRO, BDCODTPCC, BDCODLOT, BDCODLOTACAO) values (?, ?, 1, ?)",
                  {planoCentros, centro, "LOT" + std::to_string(centro)});
    t.Execute("insert into KPX_ESOCIAL_TPROCESSO (BDCODEMP, BDCODPROC, BDTPPROC, BDNRPROC, BDINIVALID, BDINDAUTORIA, "
              "BDINDMATPROC, BDOBSERVACAO, BDUFVARA, BDCODMUNIC, BDIDVARA) values (?, 1, 2, '50012345620214036100', ?, 1, "
              "1, 'Contribuição ao salário-educação', 'SP', 3550308, 12)",
              {codigo, inicio.GetAnoMesDB()});
    t.Execute("insert into KPX_ESOCIAL_TPROCESSO_SUSP (BDCODEMP, BDCODPROC, BDCODSUSP, BDINDSUSP, BDDTDECISAO, BDINDDEPOSITO) "
              "values (?, 1, 1, '01', ?, 'FALSE')",
              {codigo, inicio.GetPriDiaToDate()});
}

// The company's register as its guides and files read it: address, telephone, activity and the
// rates of its GPS.
constexpr int kUfSaoPaulo = 35;            // IBGE code of the state
constexpr int kIbgeSaoPaulo = 3550308;     // IBGE code of the city
constexpr int kCnaePanificacao = 1091102;  // 1091-1/02: fabricação de produtos de panificação
constexpr int kNaturezaLtda = 2062;        // sociedade empresária limitada
// FPAS 507 (industry) with the other entities of code 0079 (salário-educação, INCRA, SENAI, SESI
// and SEBRAE): its rate is the statutory table's.
constexpr int kFpas = 507;
constexpr const char* kCodigoTerceiros = "0079";
// RAT 2 % (risco médio, Lei 8.212/1991 art. 22, II, b) and the neutral FAP of 1,0000 (Decreto
// 3.048/1999 art. 202-A).
constexpr Currency kAliquotaRat = Currency::FromRaw(20000);
constexpr Currency kFap = Currency::FromRaw(10000);
constexpr int kCodigoPagamentoGps = 2100;  // empresas em geral - CNPJ
constexpr int kNaoOptanteSimples = 1;      // SEFIP: 1 não optante
constexpr int kSemCentralizacao = 0;

// The eSocial phase-in of a company of the second group (other companies of private law, the
// Simples Nacional's aside) and the FGTS Digital's start: a company that began later starts each
// phase with its activity.
const TDateTime_VEK kInicioTabelas = TDateTime_VEK::FromYmd(2018, 7, 16);
const TDateTime_VEK kInicioNaoPeriodicos = TDateTime_VEK::FromYmd(2018, 10, 10);
const TDateTime_VEK kInicioPeriodicos = TDateTime_VEK::FromYmd(2019, 1, 10);
const TDateTime_VEK kInicioSst = TDateTime_VEK::FromYmd(2022, 1, 10);
constexpr int kInicioDctfWeb = 202108;
const TDateTime_VEK kInicioFgtsDigital = TDateTime_VEK::FromYmd(2024, 3, 1);

// A PIS/PASEP/NIT of its own for each worker: ten digits and their check digit.
std::string Pis(int indice) {
    const std::string base = std::to_string(1204000000LL + static_cast<int64_t>(indice) * 7919);
    return base + PisCheckDigit(base);
}

// The city of São Paulo, found by its IBGE code or registered now.
int CidadeSaoPaulo(Transaction& t) {
    SeNovo(t, "TUF", "BDCODUF", "BDCODUF, BDSIGLAUF, BDDESCUF", {kUfSaoPaulo, "SP", "São Paulo"});
    const DbRows cidade = t.Query("select first 1 BDCODCID from TCIDADE where BDCODIBGE = ? order by BDCODCID", {kIbgeSaoPaulo});
    if (!cidade.rows.empty()) return cidade.rows[0][0].AsInt32();
    const int codigo = t.Query("select coalesce(max(BDCODCID), 0) + 1 from TCIDADE").rows[0][0].AsInt32();
    t.Execute("insert into TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) values (?, 'São Paulo', ?, ?)",
              {codigo, kUfSaoPaulo, kIbgeSaoPaulo});
    return codigo;
}

// The FPAS row of the company: the statutory table's, which the legal tables load.
int FpasTerceiros(Transaction& t) {
    const DbRows fpas = t.Query("select first 1 BDCODFPASTERC from KPX_BASE_TFPAS_TERCEIROS where BDFPAS = ? and BDCODTERC = ? "
                                "order by BDCODFPASTERC",
                                {kFpas, kCodigoTerceiros});
    if (fpas.rows.empty())
        throw Error("O FPAS " + std::to_string(kFpas) + " com o código de terceiros " + kCodigoTerceiros +
                    " não está cadastrado: carregue as tabelas legais antes da demonstração.");
    return fpas.rows[0][0].AsInt32();
}

// What eSocial asks of every worker beside the contract (race and colour, marital status, schooling,
// country of birth and nationality, no disability), as the employee register keeps it from the
// admission on. Taken from the code, not from the draw: the rest of the demo stays as it was.
class DadosPessoais {
public:
    explicit DadosPessoais(Transaction& t)
        : fisicos_(t, "insert into KPX_EMP_TCOLCON_FIS (BDCODEMP, BDCODCOL, BDREFCOL, BDCONTRCOL, BDCORCOL, BDDEFFIS, "
                      "BDDEFVIS, BDDEFAUD, BDDEFMEN, BDDEFINT, BDREAB) values (?, ?, ?, ?, ?, 'FALSE', 'FALSE', 'FALSE', "
                      "'FALSE', 'FALSE', 'FALSE')"),
          cadastro_(t, "update KPX_EMP_TCOLCON_CAD set BDESTCIVCOL = ?, BDGRAUINSTCOL = ? where BDCODEMP = ? and BDCODCOL = ?"),
          nacionalidade_(t, "insert into KPX_EMP_TCOL_HIST (BDCODEMP, BDCODCOL, BDCONTRCOL, BDCODPAISNAS, BDCODPAIS) "
                            "values (?, ?, ?, ?, ?)") {}

    void Grava(const TColaboradorContrato& c, bool aprendiz) {
        constexpr int kBrasil = 105;
        constexpr int kSolteiro = 1;
        constexpr std::array<int, 4> kInstrucao{7, 7, 9, 5};               // médio, médio, superior, fundamental
        const int raca = 1 + c.codigo % 5;                                 // 1 branca .. 5 indígena
        const int estadoCivil = aprendiz ? kSolteiro : 1 + c.codigo % 3;  // solteiro, casado, divorciado
        const int instrucao = aprendiz ? 5 : kInstrucao[static_cast<size_t>(c.codigo) % kInstrucao.size()];
        fisicos_.Run({c.empresa, c.codigo, TReferencia_VEK::OfDate(c.admissao).GetAnoMesDB(), c.contribuinte, raca});
        cadastro_.Run({estadoCivil, instrucao, c.empresa, c.codigo});
        nacionalidade_.Run({c.empresa, c.codigo, c.contribuinte, kBrasil, kBrasil});
    }

private:
    Statement fisicos_, cadastro_, nacionalidade_;
};

Currency SalarioMinimo(Transaction& t, TReferencia_VEK competencia) {
    DbRows rows = t.Query("select first 1 BDSALMIN from KPXF_TABELAS_TSALMIN where BDREFSM <= ? order by BDREFSM desc",
                          {competencia.GetAnoMesDB()});
    if (rows.rows.empty() || rows.rows[0][0].IsNull())
        throw Error("O salário mínimo de " + competencia.GetParseToStr(FmtMonthYear) +
                    " não está cadastrado: carregue as tabelas legais antes da demonstração.");
    return rows.rows[0][0].AsCurrency();
}

}  // namespace

TDemoResumo GeraDadosDemonstracao(Transaction& t, const TDemoOpcoes& opcoes) {
    if (opcoes.competencia.IsEmpty()) throw Error("Informe a competência da demonstração.");
    if (opcoes.colaboradores < kMinimoColaboradoresDemo)
        throw Error("A demonstração precisa de ao menos " + std::to_string(kMinimoColaboradoresDemo) +
                    " colaboradores (sócio, aprendiz, rescisão, afastamento e admissão no mês).");
    TDemoResumo resumo;
    resumo.cnpj = MakeCnpj(kBaseCnpj);
    resumo.nome = kNomeEmpresa;
    DbRows existente = t.Query("select first 1 BDCODEMP from TEMPRESAS where BDCNPJEMP = ?", {resumo.cnpj});
    if (!existente.rows.empty())
        throw Error("A empresa de demonstração (" + MaskCnpj(resumo.cnpj) + ") já existe neste banco com o código " +
                    existente.rows[0][0].AsString() + ": nada foi gravado. Use outro banco para uma nova demonstração.");
    resumo.empresa = t.Query("select coalesce(max(BDCODEMP), 0) + 1 from TEMPRESAS").rows[0][0].AsInt32();

    const TReferencia_VEK mes = opcoes.competencia;
    const TReferencia_VEK inicio = mes.AddMonths(-kMesesDeAtividade);
    const Currency minimo = SalarioMinimo(t, mes);
    const int planoCentros = t.Query("select coalesce(max(BDCODCENTRO), 0) + 1 from TCENTROS").rows[0][0].AsInt32();
    t.Execute("insert into TCENTROS (BDCODCENTRO, BDNOME) values (?, ?)", {planoCentros, std::string("Centros de ") + kNomeEmpresa});
    for (int centro = 1; centro <= 3; ++centro)
        t.Execute("insert into CENTROS_TPCC (BDCODCENTRO, BDCODTPCC, BDNOMCTA, BDTIPO) values (?, ?, ?, 1)",
                  {planoCentros, centro, centro == 1 ? "Produção" : centro == 2 ? "Loja" : "Administração"});
    Cadastros(t);
    GravaConfiguracaoRescisaoMTESeVazia(t);
    Empresa(t, resumo.empresa, resumo.cnpj, inicio, planoCentros);
    DadosESocial(t, resumo.empresa, inicio, planoCentros);

    // The cases of the month, by employee code.
    resumo.contribuinte = 1;
    resumo.aprendiz = 2;
    resumo.demitido = kColaboradorDemitidoDemo;
    resumo.afastado = 4;
    resumo.admitido = opcoes.colaboradores;

    Sequencia sorteio;
    TEmployeeWriter writer(t);
    DadosPessoais dadosPessoais(t);
    for (int codigo = 1; codigo <= opcoes.colaboradores; ++codigo) {
        TColaboradorContrato c;
        c.empresa = resumo.empresa;
        c.codigo = codigo;
        const size_t sobrenome = sorteio.Proximo(kSobrenomes.size());
        const size_t outro = (sobrenome + 1 + sorteio.Proximo(kSobrenomes.size() - 1)) % kSobrenomes.size();
        c.nome = std::string(kNomes[sorteio.Proximo(kNomes.size())]) + " " + std::string(kSobrenomes[sobrenome]) + " " +
                 std::string(kSobrenomes[outro]);
        c.cpf = Cpf(codigo);
        c.sexo = static_cast<int>(sorteio.Proximo(2));
        c.nascimento = TDateTime_VEK::FromYmd(mes.Year() - 20 - static_cast<int>(sorteio.Proximo(35)),
                                              1 + static_cast<int>(sorteio.Proximo(12)), 1 + static_cast<int>(sorteio.Proximo(28)));
        c.admissao = inicio.AddMonths(static_cast<int>(sorteio.Proximo(70))).GetPriDiaToDate().AddDays(static_cast<int>(sorteio.Proximo(27)));
        c.classe = 1;
        c.sindicato = 1;
        c.planoCentro = planoCentros;
        c.centroCusto = 1 + sorteio.Proximo(3);
        c.planoFuncao = 1;
        c.funcao = 1 + static_cast<int>(sorteio.Proximo(4));
        c.banco = 1;
        c.agencia = 1000 + static_cast<int>(sorteio.Proximo(9000));
        c.conta = std::to_string(10000 + sorteio.Proximo(90000));
        c.digitoConta = std::to_string(sorteio.Proximo(10));
        const int decimosDoMinimo = kFaixasSalario[static_cast<size_t>(codigo) % kFaixasSalario.size()];
        const Currency mensal = minimo.Prorated(decimosDoMinimo, 10, 2, RoundingRule::HalfUp);
        c.salario = mensal;
        if (codigo % 5 == 0) {
            c.tipoSalario = TTipoSalario::Horista;
            c.salario = mensal.DividedBy(220, 2, RoundingRule::HalfUp);
        }
        if (codigo == resumo.contribuinte) {
            c.nome = "Otávio Guimarães Pimentel";
            c.contribuinte = 1;
            c.categoriaESocial = 722;
            c.categoriaModulo = 11;
            c.percFgts = Currency();
            c.classe = 2;
            c.funcao = 5;
            c.salario = minimo * 8;
            c.admissao = inicio.GetPriDiaToDate();
        } else if (codigo == resumo.aprendiz) {
            c.categoriaESocial = 103;
            c.categoriaModulo = 7;
            c.percFgts = Currency::FromInteger(2);
            c.nascimento = TDateTime_VEK::FromYmd(mes.Year() - 17, 3, 14);
            c.admissao = mes.AddMonths(-5).GetPriDiaToDate();
            c.horasSemanais = Currency::FromInteger(30);
            c.horasMensais = Currency::FromInteger(150);
            c.horasDiarias = Currency::FromInteger(5);
            c.salario = minimo.Prorated(150, 220, 2, RoundingRule::HalfUp);
        } else if (codigo == resumo.admitido) {
            c.admissao = mes.GetPriDiaToDate().AddDays(9);
        }
        if (codigo % 3 == 0 && codigo != resumo.aprendiz) {
            const int filhos = 1 + static_cast<int>(sorteio.Proximo(2));
            for (int f = 1; f <= filhos; ++f) {
                TDependenteColaborador d;
                d.codigo = f;
                d.nome = std::string(kFilhos[sorteio.Proximo(kFilhos.size())]) + " " + c.nome.substr(c.nome.find(' ') + 1);
                d.nascimento = TDateTime_VEK::FromYmd(mes.Year() - 1 - static_cast<int>(sorteio.Proximo(16)),
                                                      1 + static_cast<int>(sorteio.Proximo(12)), 1 + static_cast<int>(sorteio.Proximo(28)));
                d.parentesco = 3;
                // The income tax names each dependant it deducts by his CPF.
                d.cpf = Cpf(opcoes.colaboradores + codigo * 10 + f);
                d.irrf = true;
                d.salarioFamilia = mensal <= minimo * 2;
                c.dependentes.push_back(d);
            }
            resumo.dependentes += filhos;
        }
        writer.WriteNew(c, TReferencia_VEK::OfDate(c.admissao));
        dadosPessoais.Grava(c, codigo == resumo.aprendiz);
        if (codigo == resumo.demitido) {
            // Notified and dismissed on the 20th, or on the Monday after when the 20th is a weekend:
            // a notice is given on a working day.
            TDateTime_VEK data = mes.GetPriDiaToDate().AddDays(19);
            while (data.GetDiaDaSemana() == kSabado || data.GetDiaDaSemana() == kDomingo) data = data.AddDays(1);
            const TDateTime_VEK pagamento = data.AddDays(10);
            t.Execute("insert into KPX_EMP_TRESCISAO (BDCODEMP, BDCODCOL, BDCODPRES, BDDATARESCISAO, BDREFRESCISAO, "
                      "BDDATAPAGRESCISAO, BDREFPAGRESCISAO, BDDATANOTIF, BDDATAAVPREVIO, BDCALCFGTSMESANT) "
                      "values (?, ?, 1, ?, ?, ?, ?, ?, ?, 'FALSE')",
                      {c.empresa, codigo, data, mes.GetAnoMesDB(), pagamento, TReferencia_VEK::OfDate(pagamento).GetAnoMesDB(),
                       data, data});
        } else if (codigo == resumo.afastado) {
            // Illness: the leave starts after the 15 days the employer pays.
            const TDateTime_VEK inicioSefip = mes.GetPriDiaToDate().AddDays(2);
            t.Execute("insert into KPX_EMP_TSITCOL (BDCODEMP, BDCODCOL, BDDATAINISEFIP, BDCODSIT, BDDATAINISIT, BDDIASATESTADO, "
                      "BDCODSINTRAB, BDOBSERVACAO) values (?, ?, ?, 1, ?, 30, 1, ?)",
                      {c.empresa, codigo, inicioSefip, inicioSefip.AddDays(15), "Atestado médico de 30 dias"});
        }
    }
    CompletaDadosDemonstracao(t, resumo.empresa);
    resumo.colaboradores = opcoes.colaboradores;
    return resumo;
}

void CompletaDadosDemonstracao(Transaction& t, int empresa) {
    for (size_t i = 0; i < kFuncoes.size(); ++i) {
        SeNovo(t, "KPX_BASE_TCBO", "BDCODCBO", "BDCODCBO, BDDESCCBO", {kFuncoes[i].cbo, kFuncoes[i].ocupacao});
        t.Execute("update KPX_FUNCOES_TFUC set BDCODCBO = coalesce(BDCODCBO, ?) where BDCODPLAFUC = 1 and BDCODTFUC = ? and "
                  "BDDESCTFUC = ?",
                  {kFuncoes[i].cbo, static_cast<int>(i + 1), kFuncoes[i].nome});
    }
    const int cidade = CidadeSaoPaulo(t);
    t.Execute("update TEMPRESAS_REF set BDLOGREMP = coalesce(BDLOGREMP, 'Rua'), BDENDEMP = coalesce(BDENDEMP, 'dos Trigais'), "
              "BDNUMEMP = coalesce(BDNUMEMP, '245'), BDBAIEMP = coalesce(BDBAIEMP, 'Mooca'), BDCODCID = coalesce(BDCODCID, ?), "
              "BDCEPEMP = coalesce(BDCEPEMP, '03112-000'), BDDDDEMP = coalesce(BDDDDEMP, 11), "
              "BDFONEEMP = coalesce(BDFONEEMP, '2291-4500'), BDCODNATJUR = coalesce(BDCODNATJUR, ?), "
              "BDCODCNAE = coalesce(BDCODCNAE, ?), BDCNAEPREP = coalesce(BDCNAEPREP, ?) where BDCODEMP = ?",
              {cidade, kNaturezaLtda, kCnaePanificacao, kCnaePanificacao, empresa});
    t.Execute("update KPXF_BASE_TEMPGPS set BDCODFPASTERC = coalesce(BDCODFPASTERC, ?), BDFAP = coalesce(BDFAP, ?), "
              "BDALIQRAT = coalesce(BDALIQRAT, ?), BDCODPAGGPS = coalesce(BDCODPAGGPS, ?), "
              "BDSIMPLESGPS = coalesce(BDSIMPLESGPS, ?), BDCENTRALIZACAO = coalesce(BDCENTRALIZACAO, ?), "
              "BDPISFOLHA = coalesce(BDPISFOLHA, 'FALSE') where BDCODEMP = ?",
              {FpasTerceiros(t), kFap, kAliquotaRat, kCodigoPagamentoGps, kNaoOptanteSimples, kSemCentralizacao, empresa});

    const TDateTime_VEK inicio = t.Query("select BDDATAINIATIVEMP from TEMPRESAS where BDCODEMP = ?", {empresa}).rows.at(0)[0].AsDate();
    auto desde = [&](const TDateTime_VEK& fase) { return fase < inicio ? inicio : fase; };
    t.Execute("update KPX_ESOCIAL_TFASEAMENTO set BDDATAINITABELA = coalesce(BDDATAINITABELA, ?), "
              "BDDATAININAOPERIOD = coalesce(BDDATAININAOPERIOD, ?), BDDATAINIPERIOD = coalesce(BDDATAINIPERIOD, ?), "
              "BDDATAINISST = coalesce(BDDATAINISST, ?), BDREFINIDCTFWEB = coalesce(BDREFINIDCTFWEB, ?), "
              "BDDATAFGTSDIGITAL = coalesce(BDDATAFGTSDIGITAL, ?) where BDCODEMP = ?",
              {desde(kInicioTabelas), desde(kInicioNaoPeriodicos), desde(kInicioPeriodicos), desde(kInicioSst),
               std::max(kInicioDctfWeb, TReferencia_VEK::OfDate(inicio).GetAnoMesDB()), desde(kInicioFgtsDigital), empresa});

    // Every worker's PIS; the employees' work card (a partner has none), issued in São Paulo.
    Statement documentos(t, "update KPX_EMP_TCOLCON_DOCREF set BDPISCOL = coalesce(BDPISCOL, ?), "
                            "BDCTPSCOL = coalesce(BDCTPSCOL, iif(BDCONTRCOL = 0, cast(? as varchar(20)), null)), "
                            "BDSERIECTPSCOL = coalesce(BDSERIECTPSCOL, iif(BDCONTRCOL = 0, cast(? as varchar(20)), null)), "
                            "BDCODUF = coalesce(BDCODUF, iif(BDCONTRCOL = 0, cast(? as integer), null)) where BDCODEMP = ? and BDCODCOL = ?");
    for (const DbRow& row : t.Query("select BDCODCOL from KPX_EMP_TCOLCON where BDCODEMP = ? order by BDCODCOL", {empresa}).rows) {
        const int codigo = row[0].AsInt32();
        const std::string serie = std::to_string(1000 + codigo % 9000).substr(1);
        documentos.Run({Pis(codigo), std::to_string(4310000 + codigo * 37), "0" + serie, kUfSaoPaulo, empresa, codigo});
    }
}

std::optional<TDemoEmpresa> EmpresaDemonstracao(Transaction& t) {
    DbRows rows = t.Query("select first 1 BDCODEMP, BDDATAINIATIVEMP from TEMPRESAS where BDCNPJEMP = ? order by BDCODEMP",
                          {MakeCnpj(kBaseCnpj)});
    if (rows.rows.empty()) return std::nullopt;
    return TDemoEmpresa{rows.rows[0][0].AsInt32(), TReferencia_VEK::OfDate(rows.rows[0][1].AsDate()).AddMonths(kMesesDeAtividade),
                        kColaboradorDemitidoDemo};
}

}  // namespace pm
