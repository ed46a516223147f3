#include "platform/staff/employees/EmployeeWriter.h"

#include <utility>

#include "platform/core/CpfCnpj.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

namespace pm {

namespace {

using Colunas = std::vector<std::pair<const char*, DbValue>>;

DbValue Codigo(int64_t codigo) { return codigo > 0 ? DbValue(codigo) : DbValue(); }

bool Vazio(std::string_view text) { return text.find_first_not_of(" \t") == std::string_view::npos; }

std::string NomeColunas(const Colunas& colunas, const char* prefixo = "") {
    std::string out;
    for (const auto& [coluna, valor] : colunas) out += (out.empty() ? "" : ", ") + std::string(prefixo) + coluna;
    return out;
}

std::string Marcas(size_t n) {
    std::string out;
    for (size_t i = 0; i < n; ++i) out += i ? ", ?" : "?";
    return out;
}

// "update or insert" of a row keyed by `chaves`.
SqlCommand Grava(const char* tabela, const Colunas& chaves, const Colunas& dados) {
    Colunas todas = chaves;
    todas.insert(todas.end(), dados.begin(), dados.end());
    SqlCommand comando{"update or insert into " + std::string(tabela) + " (" + NomeColunas(todas) + ") values (" +
                           Marcas(todas.size()) + ") matching (" + NomeColunas(chaves) + ")",
                       {}};
    for (const auto& [coluna, valor] : todas) comando.params.push_back(valor);
    return comando;
}

// The row written once and kept afterwards: what the admission fixed.
SqlCommand GravaSeNovo(const char* tabela, const Colunas& chaves, const Colunas& dados) {
    std::string condicao;
    for (const auto& [coluna, valor] : chaves) condicao += (condicao.empty() ? "T." : " and T.") + std::string(coluna) + " = ?";
    Colunas todas = chaves;
    todas.insert(todas.end(), dados.begin(), dados.end());
    SqlCommand comando{"merge into " + std::string(tabela) + " T using RDB$DATABASE on " + condicao +
                           " when not matched then insert (" + NomeColunas(todas) + ") values (" + Marcas(todas.size()) + ")",
                       {}};
    for (const auto& [coluna, valor] : chaves) comando.params.push_back(valor);
    for (const auto& [coluna, valor] : todas) comando.params.push_back(valor);
    return comando;
}

// A row per competence: written at `referencia` and at every later competence of the employee.
SqlCommand GravaDaReferencia(const char* tabela, const char* colunaRef, int empresa, int colaborador,
                             const Colunas& chaves, const Colunas& dados, TReferencia_VEK referencia) {
    std::string condicao;
    for (const auto& [coluna, valor] : chaves) condicao += "T." + std::string(coluna) + " = ? and ";
    std::string atribuicoes;
    for (const auto& [coluna, valor] : dados) atribuicoes += (atribuicoes.empty() ? "" : ", ") + std::string(coluna) + " = ?";
    SqlCommand comando{
        "merge into " + std::string(tabela) +
            " T using (select R.BDREFCOL as REF from KPX_EMP_TCOLCON_REF R where R.BDCODEMP = ? and R.BDCODCOL = ? "
            "and R.BDREFCOL >= ?) S on " + condicao + "T." + colunaRef + " = S.REF when matched then update set " + atribuicoes +
            " when not matched then insert (" + NomeColunas(chaves) + ", " + colunaRef + ", " + NomeColunas(dados) +
            ") values (" + Marcas(chaves.size()) + ", S.REF, " + Marcas(dados.size()) + ")",
        {empresa, colaborador, referencia.GetAnoMesDB()}};
    for (const auto& [coluna, valor] : chaves) comando.params.push_back(valor);
    for (const auto& [coluna, valor] : dados) comando.params.push_back(valor);
    for (const auto& [coluna, valor] : chaves) comando.params.push_back(valor);
    for (const auto& [coluna, valor] : dados) comando.params.push_back(valor);
    return comando;
}

SqlCommand ReferenciaDoColaborador(int empresa, int colaborador, int contribuinte, TReferencia_VEK referencia) {
    return Grava("KPX_EMP_TCOLCON_REF", {{"BDCODEMP", empresa}, {"BDCODCOL", colaborador}, {"BDREFCOL", referencia.GetAnoMesDB()}},
                 {{"BDCONTRCOL", contribuinte}});
}

// A salary other than the one in force on the date is a raise, kept with the salary it replaced.
SqlCommand HistoricoAumento(const TColaboradorContrato& c, const TDateTime_VEK& data) {
    return {"insert into KPX_EMP_THIST_AUM (BDCODEMP, BDCODCOL, BDDATAHAUM, BDCODHAUM, BDDATAEFEITOHAUM, "
            "BDSALBASEANTHAUM, BDSALBASEHAUM) "
            "select P.BDCODEMP, P.BDCODCOL, cast(? as date), coalesce((select max(H.BDCODHAUM) from KPX_EMP_THIST_AUM H "
            "where H.BDCODEMP = P.BDCODEMP and H.BDCODCOL = P.BDCODCOL and H.BDDATAHAUM = ?), 0) + 1, cast(? as date), "
            "P.BDSALBASECOL, cast(? as numeric(18,4)) from KPX_EMP_TCOLCON_CALCDIA P "
            "where P.BDCODEMP = ? and P.BDCODCOL = ? and P.BDDATACOL = (select max(X.BDDATACOL) from KPX_EMP_TCOLCON_CALCDIA X "
            "where X.BDCODEMP = ? and X.BDCODCOL = ? and X.BDDATACOL <= ?) and P.BDSALBASECOL is distinct from ?",
            {data, data, data, c.salario, c.empresa, c.codigo, c.empresa, c.codigo, data, c.salario}};
}

// The cost centre from the date of the change, unless it is the one in force already.
std::vector<SqlCommand> Lotacao(const TColaboradorContrato& c, const TDateTime_VEK& data) {
    const DbValue centro = Codigo(c.centroCusto);
    return {
        {"update KPXF_EMP_TPREPFN set BDCODCENTRO = ?, BDCODTPCC = ? where BDCODEMP = ? and BDCODCOL = ? "
         "and BDDATAENTRADA = ? and BDHORAENTRADA = '00:00:00'",
         {c.planoCentro, centro, c.empresa, c.codigo, data}},
        {"insert into KPXF_EMP_TPREPFN (BDCODEMP, BDCODCOL, BDORDEM, BDDATAENTRADA, BDHORAENTRADA, BDCODCENTRO, BDCODTPCC, "
         "BDCODTIPO) select cast(? as integer), cast(? as integer), 0, cast(? as date), time '00:00:00', cast(? as integer), "
         "cast(? as integer), 1 from RDB$DATABASE "
         "where not exists (select 1 from KPXF_EMP_TPREPFN A where A.BDCODEMP = ? and A.BDCODCOL = ? and A.BDDATAENTRADA = ?) "
         "and not exists (select 1 from KPXF_EMP_TPREPFN A where A.BDCODEMP = ? and A.BDCODCOL = ? and A.BDCODCENTRO = ? "
         "and A.BDCODTPCC is not distinct from ? and A.BDDATAENTRADA = (select max(B.BDDATAENTRADA) from KPXF_EMP_TPREPFN B "
         "where B.BDCODEMP = ? and B.BDCODCOL = ? and B.BDDATAENTRADA <= ?))",
         {c.empresa, c.codigo, data, c.planoCentro, centro, c.empresa, c.codigo, data, c.empresa, c.codigo, c.planoCentro,
          centro, c.empresa, c.codigo, data}},
    };
}

void Exige(bool condicao, const std::string& mensagem) {
    if (!condicao) throw EColaboradorInvalido(mensagem);
}

}  // namespace

std::string CpfInvalido(std::string_view cpf) {
    const std::string digitos = StripDocumentMask(cpf);
    if (digitos.size() != 11 || digitos.find_first_not_of("0123456789") != std::string::npos)
        return "O CPF " + std::string(cpf) + " é inválido: informe os 11 dígitos.";
    if (!IsValidCpf(digitos)) return "O CPF " + MaskCpf(digitos) + " é inválido: confira os dígitos verificadores.";
    return {};
}

TEmployeeWriter::TEmployeeWriter(Transaction& transaction) : transaction_(transaction) {}

TEmployeeWriter::~TEmployeeWriter() = default;

void TEmployeeWriter::ValidaDependente(const TDependenteColaborador& d) {
    Exige(d.codigo > 0, "Informe o código do dependente.");
    Exige(!Vazio(d.nome), "Informe o nome do dependente " + std::to_string(d.codigo) + ".");
    Exige(!d.nascimento.IsEmpty(), "Informe a data de nascimento do dependente " + d.nome + ".");
    if (!Vazio(d.cpf)) {
        const std::string problema = CpfInvalido(d.cpf);
        Exige(problema.empty(), problema + " (dependente " + d.nome + ")");
    }
}

void TEmployeeWriter::Valida(const TColaboradorContrato& c) {
    Exige(c.empresa > 0, "Informe a empresa do colaborador.");
    Exige(c.codigo > 0, "Informe o código do colaborador.");
    Exige(!Vazio(c.nome), "Informe o nome do colaborador " + std::to_string(c.codigo) + ".");
    const std::string problema = CpfInvalido(c.cpf);
    Exige(problema.empty(), problema);
    Exige(!c.admissao.IsEmpty(), "Informe a data de admissão de " + c.nome + ".");
    Exige(c.DataAlteracao() >= c.admissao, "A alteração de " + c.nome + " em " + c.DataAlteracao().ToString() +
                                               " é anterior à admissão em " + c.admissao.ToString() + ".");
    Exige(c.salario.Sign() >= 0, "O salário de " + c.nome + " não pode ser negativo.");
    const int tipo = static_cast<int>(c.tipoSalario);
    Exige(tipo >= 0 && tipo <= 4, "Tipo de salário desconhecido: " + std::to_string(tipo) + ".");
    Exige(c.horasSemanais.Sign() >= 0 && c.horasMensais.Sign() >= 0 && c.horasDiarias.Sign() >= 0,
          "As horas de " + c.nome + " não podem ser negativas.");
    for (const auto& d : c.dependentes) ValidaDependente(d);
}

std::vector<SqlCommand> TEmployeeWriter::DependenteScript(int empresa, int colaborador, const TDependenteColaborador& d,
                                                          TReferencia_VEK referencia) {
    ValidaDependente(d);
    const Colunas chaves{{"BDCODEMP", empresa}, {"BDCODCOL", colaborador}, {"BDCODDPN", d.codigo}};
    const std::string cpf = StripDocumentMask(d.cpf);
    return {
        GravaSeNovo("KPX_EMP_TCOLCON_REF", {{"BDCODEMP", empresa}, {"BDCODCOL", colaborador}, {"BDREFCOL", referencia.GetAnoMesDB()}},
                    {}),
        Grava("KPX_EMP_TDEP", chaves, {{"BDDATAENTREDPN", d.entrada.IsEmpty() ? d.nascimento : d.entrada}}),
        GravaDaReferencia("KPX_EMP_TDEP_REF", "BDREFDPN", empresa, colaborador, chaves,
                          {{"BDNOMEDPN", d.nome},
                           {"BDCPFDPN", cpf.empty() ? DbValue() : DbValue(cpf)},
                           {"BDDATANASCDPN", d.nascimento},
                           {"BDPARENESCODPN", Codigo(d.parentesco)},
                           {"BDDEPIRDPN", d.irrf},
                           {"BDSALFAMDPN", d.salarioFamilia},
                           {"BDINVALIDODPN", d.invalido}},
                          referencia),
    };
}

std::vector<SqlCommand> TEmployeeWriter::Script(const TColaboradorContrato& c, TReferencia_VEK referencia) {
    Valida(c);
    if (referencia.IsEmpty()) throw EColaboradorInvalido("Informe a competência da alteração de " + c.nome + ".");
    const Colunas chave{{"BDCODEMP", c.empresa}, {"BDCODCOL", c.codigo}};
    const std::string cpf = StripDocumentMask(c.cpf);
    const TDateTime_VEK data = c.DataAlteracao();
    const Colunas chaveData{{"BDCODEMP", c.empresa}, {"BDCODCOL", c.codigo}, {"BDDATACOL", data}};
    auto porReferencia = [&](const char* tabela, Colunas dados) {
        dados.insert(dados.begin(), {"BDCONTRCOL", c.contribuinte});
        return GravaDaReferencia(tabela, "BDREFCOL", c.empresa, c.codigo, chave, dados, referencia);
    };

    std::vector<SqlCommand> script{
        Grava("KPX_EMP_TCOLCON", chave,
              {{"BDCONTRCOL", c.contribuinte}, {"BDCPFCOL", cpf}, {"BDDATAADMCOL", c.admissao},
               {"BDDATANASCCOL", c.nascimento}}),
        Grava("KPX_EMP_TCOLCON_DOC", chave, {{"BDCONTRCOL", c.contribuinte}, {"BDCPFCOL", cpf}}),
        GravaSeNovo("KPX_EMP_TCOL_ADM", chave, {{"BDCONTRCOL", c.contribuinte}, {"BDTIPOADMCOL", 1}, {"BDSALINICOL", c.salario}}),
        GravaSeNovo("KPX_EMP_TCOLCON_PARTIDA", chave,
                    {{"BDCONTRCOL", c.contribuinte}, {"BDDATAADMCOL", c.admissao}, {"BDCODPLAFUC", Codigo(c.planoFuncao)},
                     {"BDCODTFUC", Codigo(c.funcao)}, {"BDSALINICOL", c.salario}, {"BDCODTIPOCONTRATO", 1}}),
        ReferenciaDoColaborador(c.empresa, c.codigo, c.contribuinte, referencia),
        porReferencia("KPX_EMP_TCOLCON_CAD", {{"BDNOMCOL", c.nome}, {"BDSEXOCOL", c.sexo}}),
        porReferencia("KPX_EMP_TCOLCON_DOCREF", {{"BDPISCOL", Vazio(c.pis) ? DbValue() : DbValue(StripDocumentMask(c.pis))}}),
        porReferencia("KPX_EMP_TCOL_ADMREF", {{"BDVINCEMPCOL", 0}}),
        porReferencia("KPX_EMP_TCOLCON_VINC", {{"BDCODCLA", Codigo(c.classe)}}),
        porReferencia("KPX_EMP_TCOL_VINC", {{"BDCODSINTRAB", Codigo(c.sindicato)}}),
        porReferencia("KPXF_EMP_TCOLCON_FGTSGPS",
                      {{"BDCATEGORIACOL", Codigo(c.categoriaModulo)},
                       {"BDCATEGORIAESOCIAL", Codigo(c.categoriaESocial)},
                       {"BDDATAOPCAOFGTSCOL", c.opcaoFgts.IsEmpty() ? c.admissao : c.opcaoFgts},
                       {"BDPERCFGTSCOL", c.percFgts}}),
        porReferencia("KPXF_EMP_TCOL_CALC",
                      {{"BDTIPOCOL", static_cast<int>(c.tipoSalario)},
                       {"BDHORASMENSAISCOL", c.horasMensais},
                       {"BDHORASSEMANAISCOL", c.horasSemanais},
                       {"BDHORASDIARIASCOL", c.horasDiarias}}),
        porReferencia("KPXF_EMP_TCOLCON_CALC", {{"BDFORMAPAGTOCOL", c.formaPagamento}}),
        porReferencia("KPXF_EMP_TCOLCON_BANCO",
                      {{"BDMODOPAGTOCOL", c.modoPagamento},
                       {"BDCODFEBRABAN", Codigo(c.banco)},
                       {"BDCODAGBAN", Codigo(c.agencia)},
                       {"BDCTADEPCOL", Vazio(c.conta) ? DbValue() : DbValue(c.conta)},
                       {"BDDIGCTADEPCOL", Vazio(c.digitoConta) ? DbValue() : DbValue(c.digitoConta)}}),
        Grava("KPX_EMP_TCOLCON_DIA", chaveData, {{"BDCONTRCOL", c.contribuinte}}),
        HistoricoAumento(c, data),
        Grava("KPX_EMP_TCOLCON_CALCDIA", chaveData, {{"BDCONTRCOL", c.contribuinte}, {"BDSALBASECOL", c.salario}}),
        Grava("KPX_EMP_TCOL_VINCDIA", chaveData,
              {{"BDCONTRCOL", c.contribuinte}, {"BDCODPLAFUC", Codigo(c.planoFuncao)}, {"BDCODTFUC", Codigo(c.funcao)}}),
    };
    if (c.planoCentro > 0)
        for (auto& comando : Lotacao(c, data)) script.push_back(std::move(comando));
    for (const auto& d : c.dependentes)
        for (auto& comando : DependenteScript(c.empresa, c.codigo, d, referencia)) script.push_back(std::move(comando));
    return script;
}

void TEmployeeWriter::Run(const std::vector<SqlCommand>& script) {
    for (const auto& comando : script) {
        auto found = prepared_.find(comando.sql);
        if (found == prepared_.end())
            found = prepared_.emplace(comando.sql, std::make_unique<Statement>(transaction_, comando.sql)).first;
        found->second->Execute(comando.params);
    }
}

void TEmployeeWriter::Write(const TColaboradorContrato& colaborador, TReferencia_VEK referencia) {
    Run(Script(colaborador, referencia));
}

void TEmployeeWriter::WriteDependente(int empresa, int colaborador, const TDependenteColaborador& dependente,
                                      TReferencia_VEK referencia) {
    Run(DependenteScript(empresa, colaborador, dependente, referencia));
}

}  // namespace pm
