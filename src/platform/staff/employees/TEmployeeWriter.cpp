/*
 * Turns an employee record, or a single dependant, into an ordered list of SQL steps, then either
 * returns them as commands or runs them on the writer's transaction. Validation comes first; a
 * Roteiro then collects the steps, choosing plain inserts for an admission and updating or merging
 * forms for an edit. Step ids index the writer's prepared statements, so a text is built only
 * while its slot is empty. The order of the steps matters: competence rows precede what is merged
 * against them, and a raise is recorded before the salary it compares with is overwritten.
 */
#include "platform/staff/employees/TEmployeeWriter.h"

#include <utility>

#include "platform/core/CpfCnpj.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/staff/employees/EColaboradorInvalido.h"

namespace pm {

namespace {

using Colunas = std::vector<std::pair<const char*, DbValue>>;

// Negative codes become null as well as 0, so only a positive code reaches the column.
DbValue Codigo(int64_t codigo) { return codigo > 0 ? DbValue(codigo) : DbValue(); }

// Only spaces and tabs count as blank; an empty text is blank too, since nothing else is found in
// it.
bool Vazio(std::string_view text) { return text.find_first_not_of(" \t") == std::string_view::npos; }

// The message is an ordinary argument, so callers build it even when the condition holds; it must
// not depend on the condition having failed.
void Exige(bool condicao, const std::string& mensagem) {
    if (!condicao) throw EColaboradorInvalido(mensagem);
}

std::string NomeColunas(const Colunas& colunas) {
    std::string out;
    for (const auto& [coluna, valor] : colunas) out += (out.empty() ? "" : ", ") + std::string(coluna);
    return out;
}

// Marcas(3) gives "?, ?, ?" and Marcas(0) an empty text.
std::string Marcas(size_t n) {
    std::string out;
    for (size_t i = 0; i < n; ++i) out += i ? ", ?" : "?";
    return out;
}

// Values go in the order of the list, the same order in which NomeColunas names the columns; that
// is what keeps placeholders and parameters aligned.
void Acrescenta(DbParams& params, const Colunas& colunas) {
    for (const auto& [coluna, valor] : colunas) params.push_back(valor);
}

// How an edit writes a row of the record. An admission inserts every row: nothing of the employee
// exists yet.
enum class Forma {
    Grava,         // update or insert, matching the key
    SeNovo,        // inserted when missing and kept afterwards: what the admission fixed
    DaReferencia,  // at the competence and at every later competence the employee has (KPX_EMP_TCOLCON_REF)
    Insere,        // a plain insert, the row being new
};

// The rows of a record, one kind per table and way of writing it.
enum Tipo : size_t {
    // The values serve both as index into kTabelas and as statement id, so a new kind needs its
    // line at the same position in the table. kTipos stays last because it is the count, 21 here.
    tColaborador, tDocumento, tAdmissao, tPartida, tReferencia, tCadastro, tDocumentoRef, tAdmissaoRef, tVinculo,
    tSindicato, tFgtsGps, tCalculo, tFormaPagamento, tBanco, tDia, tSalario, tFuncao, tLotacao,
    tReferenciaDependente, tDependente, tDependenteRef, kTipos
};

// A null colunaReferencia means the competence is not added by Linha: the row either has none or,
// as for tReferencia, carries it among its own keys.
struct Tabela {
    const char* nome;
    Forma forma;
    const char* colunaReferencia = nullptr;  // of the rows per competence
};

// In the order of Tipo.
constexpr Tabela kTabelas[kTipos] = {
    {"KPX_EMP_TCOLCON", Forma::Grava},
    {"KPX_EMP_TCOLCON_DOC", Forma::Grava},
    {"KPX_EMP_TCOL_ADM", Forma::SeNovo},
    {"KPX_EMP_TCOLCON_PARTIDA", Forma::SeNovo},
    {"KPX_EMP_TCOLCON_REF", Forma::Grava},
    {"KPX_EMP_TCOLCON_CAD", Forma::DaReferencia, "BDREFCOL"},
    {"KPX_EMP_TCOLCON_DOCREF", Forma::DaReferencia, "BDREFCOL"},
    {"KPX_EMP_TCOL_ADMREF", Forma::DaReferencia, "BDREFCOL"},
    {"KPX_EMP_TCOLCON_VINC", Forma::DaReferencia, "BDREFCOL"},
    {"KPX_EMP_TCOL_VINC", Forma::DaReferencia, "BDREFCOL"},
    {"KPXF_EMP_TCOLCON_FGTSGPS", Forma::DaReferencia, "BDREFCOL"},
    {"KPXF_EMP_TCOL_CALC", Forma::DaReferencia, "BDREFCOL"},
    {"KPXF_EMP_TCOLCON_CALC", Forma::DaReferencia, "BDREFCOL"},
    {"KPXF_EMP_TCOLCON_BANCO", Forma::DaReferencia, "BDREFCOL"},
    {"KPX_EMP_TCOLCON_DIA", Forma::Grava},
    {"KPX_EMP_TCOLCON_CALCDIA", Forma::Grava},
    {"KPX_EMP_TCOL_VINCDIA", Forma::Grava},
    {"KPXF_EMP_TPREPFN", Forma::Insere},  // an edit writes it by statements of its own
    {"KPX_EMP_TCOLCON_REF", Forma::SeNovo},
    {"KPX_EMP_TDEP", Forma::Grava},
    {"KPX_EMP_TDEP_REF", Forma::DaReferencia, "BDREFDPN"},
};

// Every statement the writer runs has an id: per row kind, the edit's statement (the kind itself)
// and the admission's insert, then the edit's statements of its own.
constexpr size_t Insercao(Tipo tipo) { return kTipos + tipo; }
// With 21 kinds, ids 0 to 20 are the edit's rows, 21 to 41 the admission's inserts, and 42 to 44
// the three statements below. For tReferencia, kind 4, the insert is 25. kComandos, 45, sizes
// prepared_.
enum : size_t { kAumento = 2 * kTipos, kLotacaoAtual, kLotacaoNova, kComandos };

// A salary other than the one in force on the date is a raise, kept with the salary it replaced.
constexpr const char* kSqlAumento =
    "insert into KPX_EMP_THIST_AUM (BDCODEMP, BDCODCOL, BDDATAHAUM, BDCODHAUM, BDDATAEFEITOHAUM, "
    "BDSALBASEANTHAUM, BDSALBASEHAUM) "
    "select P.BDCODEMP, P.BDCODCOL, cast(? as date), coalesce((select max(H.BDCODHAUM) from KPX_EMP_THIST_AUM H "
    "where H.BDCODEMP = P.BDCODEMP and H.BDCODCOL = P.BDCODCOL and H.BDDATAHAUM = ?), 0) + 1, cast(? as date), "
    "P.BDSALBASECOL, cast(? as numeric(18,4)) from KPX_EMP_TCOLCON_CALCDIA P "
    "where P.BDCODEMP = ? and P.BDCODCOL = ? and P.BDDATACOL = (select max(X.BDDATACOL) from KPX_EMP_TCOLCON_CALCDIA X "
    "where X.BDCODEMP = ? and X.BDCODCOL = ? and X.BDDATACOL <= ?) and P.BDSALBASECOL is distinct from ?";

// The cost centre from the date of the change, unless it is the one in force already.
constexpr const char* kSqlLotacaoAtual =
    "update KPXF_EMP_TPREPFN set BDCODCENTRO = ?, BDCODTPCC = ? where BDCODEMP = ? and BDCODCOL = ? "
    "and BDDATAENTRADA = ? and BDHORAENTRADA = '00:00:00'";
// The first test skips the insert when the date has a row, which kSqlLotacaoAtual has just
// updated. The second skips it when the latest row up to the date has the same centre; "is not
// distinct from" makes two null BDCODTPCC values count as equal, which "=" would not.
constexpr const char* kSqlLotacaoNova =
    "insert into KPXF_EMP_TPREPFN (BDCODEMP, BDCODCOL, BDORDEM, BDDATAENTRADA, BDHORAENTRADA, BDCODCENTRO, BDCODTPCC, "
    "BDCODTIPO) select cast(? as integer), cast(? as integer), 0, cast(? as date), time '00:00:00', cast(? as integer), "
    "cast(? as integer), 1 from RDB$DATABASE "
    "where not exists (select 1 from KPXF_EMP_TPREPFN A where A.BDCODEMP = ? and A.BDCODCOL = ? and A.BDDATAENTRADA = ?) "
    "and not exists (select 1 from KPXF_EMP_TPREPFN A where A.BDCODEMP = ? and A.BDCODCOL = ? and A.BDCODCENTRO = ? "
    "and A.BDCODTPCC is not distinct from ? and A.BDDATAENTRADA = (select max(B.BDDATAENTRADA) from KPXF_EMP_TPREPFN B "
    "where B.BDCODEMP = ? and B.BDCODCOL = ? and B.BDDATAENTRADA <= ?))";

}  // namespace

// One statement of a record: its id and values, and its text unless the writer has it prepared.
struct TEmployeeWriter::Passo {
    size_t id;
    SqlCommand comando;
};

// Collects the statements of a record, as an edit writes them or as an admission does.
class TEmployeeWriter::Roteiro {
public:
    // `preparados`: the statements the writer has prepared (their texts are not built); none when null.
    Roteiro(bool admissao, TReferencia_VEK referencia, const std::vector<std::unique_ptr<Statement>>* preparados)
        : admissao_(admissao), referencia_(referencia), preparados_(preparados) {}

    bool Admissao() const { return admissao_; }
    TReferencia_VEK Referencia() const { return referencia_; }

    // A row of the record: its key and data columns (a row per competence without the competence).
    void Linha(Tipo tipo, const Colunas& chaves, const Colunas& dados) {
        // The parameters pushed here must follow the placeholders that Texto writes for the same
        // form; changing one without the other binds values to the wrong columns.
        const Tabela& tabela = kTabelas[tipo];
        const Forma forma = admissao_ ? Forma::Insere : tabela.forma;
        Passo& passo = Novo(admissao_ ? Insercao(tipo) : tipo);
        DbParams& params = passo.comando.params;
        const int referencia = referencia_.GetAnoMesDB();
        switch (forma) {
            case Forma::Grava:
            case Forma::Insere:
                Acrescenta(params, chaves);
                // The competence sits between keys and data, the same place Texto gives its column
                // in an insert.
                if (tabela.colunaReferencia) params.push_back(referencia);
                Acrescenta(params, dados);
                break;
            case Forma::SeNovo:
                // The keys go twice: first for the "on" condition of the merge, then as values of
                // the insert.
                Acrescenta(params, chaves);
                Acrescenta(params, chaves);
                Acrescenta(params, dados);
                break;
            // Five groups in placeholder order: the three values that select the competences, the
            // keys for "on", the data for "update set", then keys and data again for the insert.
            // For tCadastro, with 2 keys and 3 data columns, that is 3 + 2 + 3 + 2 + 3 = 13
            // parameters.
            case Forma::DaReferencia:
                // The keys of every row per competence start with the company and the employee.
                params.insert(params.end(), {chaves.at(0).second, chaves.at(1).second, referencia});
                Acrescenta(params, chaves);
                Acrescenta(params, dados);
                Acrescenta(params, chaves);
                Acrescenta(params, dados);
                break;
        }
        // Parameters are collected in any case, the text only when needed. A prepared statement
        // keeps the columns of its first use, so calls for one kind must pass the same columns in
        // the same order; an absent value goes as null, not as a missing column.
        if (QuerTexto(passo.id)) passo.comando.sql = Texto(tabela, forma, chaves, dados);
    }

    // A statement of the edit's own.
    void Comando(size_t id, const char* sql, DbParams params) {
        Passo& passo = Novo(id);
        passo.comando.params = std::move(params);
        if (QuerTexto(id)) passo.comando.sql = sql;
    }

    // In the order they have to run, as later steps read rows that earlier ones write.
    std::vector<Passo> passos;

private:
    // The reference points into the vector, so it holds only until the next step is added.
    Passo& Novo(size_t id) { return passos.emplace_back(Passo{id, {}}); }
    // Slots are filled in Run, after the whole record is collected. Two dependants in the writer's
    // first record therefore both get their texts, though only the first one's is prepared.
    bool QuerTexto(size_t id) const { return !preparados_ || !(*preparados_)[id]; }

    static std::string Texto(const Tabela& tabela, Forma forma, const Colunas& chaves, const Colunas& dados) {
        const std::string nome = tabela.nome;
        Colunas todas = chaves;
        // The null only fills the pair: this list supplies names and the number of marks, while
        // the value itself was pushed by Linha.
        if (forma == Forma::Insere && tabela.colunaReferencia) todas.emplace_back(tabela.colunaReferencia, DbValue());  // the competence
        todas.insert(todas.end(), dados.begin(), dados.end());
        std::string condicao;
        for (const auto& [coluna, valor] : chaves) condicao += (condicao.empty() ? "T." : " and T.") + std::string(coluna) + " = ?";
        switch (forma) {
            case Forma::Insere:
                return "insert into " + nome + " (" + NomeColunas(todas) + ") values (" + Marcas(todas.size()) + ")";
            // The keys alone decide the match, so writing the same key again overwrites the data
            // columns instead of adding a row.
            case Forma::Grava:
                return "update or insert into " + nome + " (" + NomeColunas(todas) + ") values (" + Marcas(todas.size()) +
                       ") matching (" + NomeColunas(chaves) + ")";
            // RDB$DATABASE has a single row, so the merge inserts at most once. There is no "when
            // matched" branch, which is what leaves an existing row untouched; the data may be
            // empty, and then only the keys are inserted.
            case Forma::SeNovo:
                return "merge into " + nome + " T using RDB$DATABASE on " + condicao + " when not matched then insert (" +
                       NomeColunas(todas) + ") values (" + Marcas(todas.size()) + ")";
            // The source is the employee's own list of competences from the given one on. If the
            // employee has January, February and March, an edit at February updates or inserts
            // February and March and leaves January as it was. Without a row for the competence in
            // KPX_EMP_TCOLCON_REF the merge would skip it, so that row has to be written earlier.
            case Forma::DaReferencia: {
                const std::string colunaRef = tabela.colunaReferencia;
                std::string atribuicoes;
                for (const auto& [coluna, valor] : dados)
                    atribuicoes += (atribuicoes.empty() ? "" : ", ") + std::string(coluna) + " = ?";
                return "merge into " + nome +
                       " T using (select R.BDREFCOL as REF from KPX_EMP_TCOLCON_REF R where R.BDCODEMP = ? and "
                       "R.BDCODCOL = ? and R.BDREFCOL >= ?) S on " + condicao + " and T." + colunaRef +
                       " = S.REF when matched then update set " + atribuicoes + " when not matched then insert (" +
                       NomeColunas(chaves) + ", " + colunaRef + ", " + NomeColunas(dados) + ") values (" +
                       Marcas(chaves.size()) + ", S.REF, " + Marcas(dados.size()) + ")";
            }
        }
        return {};
    }

    bool admissao_;
    TReferencia_VEK referencia_;
    const std::vector<std::unique_ptr<Statement>>* preparados_;
};

// Returns the message to show, or an empty text when the number is valid. Length and digits are
// tested before the check digits, so an empty CPF gets the first message; that one quotes the
// input as typed, the second the masked form.
std::string CpfInvalido(std::string_view cpf) {
    const std::string digitos = StripDocumentMask(cpf);
    if (digitos.size() != 11 || digitos.find_first_not_of("0123456789") != std::string::npos)
        return "O CPF " + std::string(cpf) + " é inválido: informe os 11 dígitos.";
    if (!IsValidCpf(digitos)) return "O CPF " + MaskCpf(digitos) + " é inválido: confira os dígitos verificadores.";
    return {};
}

// One empty slot per statement id; Run fills a slot when its statement is first needed.
TEmployeeWriter::TEmployeeWriter(Transaction& transaction) : transaction_(transaction), prepared_(kComandos) {}

TEmployeeWriter::~TEmployeeWriter() = default;

// The code is checked before the name and the name before the birth date, because each later
// message identifies the dependant by what was checked before it.
void TEmployeeWriter::ValidaDependente(const TDependenteColaborador& d) {
    Exige(d.codigo > 0, "Informe o código do dependente.");
    Exige(!Vazio(d.nome), "Informe o nome do dependente " + std::to_string(d.codigo) + ".");
    Exige(!d.nascimento.IsEmpty(), "Informe a data de nascimento do dependente " + d.nome + ".");
    // A blank CPF is accepted for a dependant, whereas Valida demands the employee's.
    if (!Vazio(d.cpf)) {
        const std::string problema = CpfInvalido(d.cpf);
        Exige(problema.empty(), problema + " (dependente " + d.nome + ")");
    }
}

// Throws at the first rule broken, so one message is reported at a time. The code and the name
// come early because later messages use them.
void TEmployeeWriter::Valida(const TColaboradorContrato& c) {
    Exige(c.empresa > 0, "Informe a empresa do colaborador.");
    Exige(c.codigo > 0, "Informe o código do colaborador.");
    Exige(!Vazio(c.nome), "Informe o nome do colaborador " + std::to_string(c.codigo) + ".");
    const std::string problema = CpfInvalido(c.cpf);
    Exige(problema.empty(), problema);
    Exige(!c.admissao.IsEmpty(), "Informe a data de admissão de " + c.nome + ".");
    // An empty change date falls back on the admission date and passes. For an admission on 10
    // March, a change dated 1 March is refused and one dated 10 March accepted.
    Exige(c.DataAlteracao() >= c.admissao, "A alteração de " + c.nome + " em " + c.DataAlteracao().ToString() +
                                               " é anterior à admissão em " + c.admissao.ToString() + ".");
    Exige(c.salario.Sign() >= 0, "O salário de " + c.nome + " não pode ser negativo.");
    const int tipo = static_cast<int>(c.tipoSalario);
    // An enum class can hold an integer outside its enumerators after a cast, hence the range test
    // before the value is stored in BDTIPOCOL.
    Exige(tipo >= 0 && tipo <= 4, "Tipo de salário desconhecido: " + std::to_string(tipo) + ".");
    Exige(c.horasSemanais.Sign() >= 0 && c.horasMensais.Sign() >= 0 && c.horasDiarias.Sign() >= 0,
          "As horas de " + c.nome + " não podem ser negativas.");
    // Checking the dependants here refuses the whole record before any step is collected.
    for (const auto& d : c.dependentes) ValidaDependente(d);
}

// Validates again because DependenteScript and WriteDependente come here without passing through
// Valida.
void TEmployeeWriter::Dependente(Roteiro& r, int empresa, int colaborador, const TDependenteColaborador& d) {
    ValidaDependente(d);
    const Colunas chaves{{"BDCODEMP", empresa}, {"BDCODCOL", colaborador}, {"BDCODDPN", d.codigo}};
    const std::string cpf = StripDocumentMask(d.cpf);
    // An admission has the competence's row already, written with the employee.
    if (!r.Admissao())
        r.Linha(tReferenciaDependente, {{"BDCODEMP", empresa}, {"BDCODCOL", colaborador}, {"BDREFCOL", r.Referencia().GetAnoMesDB()}},
                {});
    r.Linha(tDependente, chaves, {{"BDDATAENTREDPN", d.entrada.IsEmpty() ? d.nascimento : d.entrada}});
    // In an edit this merges against KPX_EMP_TCOLCON_REF, so the competence's row has to be in
    // place before it; otherwise the dependant would get no data at that competence.
    r.Linha(tDependenteRef, chaves,
            {{"BDNOMEDPN", d.nome},
             {"BDCPFDPN", cpf.empty() ? DbValue() : DbValue(cpf)},
             {"BDDATANASCDPN", d.nascimento},
             {"BDPARENESCODPN", Codigo(d.parentesco)},
             {"BDDEPIRDPN", d.irrf},
             {"BDSALFAMDPN", d.salarioFamilia},
             {"BDINVALIDODPN", d.invalido}});
}

// Collects the steps for the employee and then the dependants. Nothing is executed here, so an
// exception leaves the database as it was.
void TEmployeeWriter::Colaborador(Roteiro& r, const TColaboradorContrato& c) {
    Valida(c);
    if (r.Referencia().IsEmpty()) throw EColaboradorInvalido("Informe a competência da alteração de " + c.nome + ".");
    const Colunas chave{{"BDCODEMP", c.empresa}, {"BDCODCOL", c.codigo}};
    const std::string cpf = StripDocumentMask(c.cpf);
    const TDateTime_VEK data = c.DataAlteracao();
    const Colunas chaveData{{"BDCODEMP", c.empresa}, {"BDCODCOL", c.codigo}, {"BDDATACOL", data}};
    // Takes the columns by value because it puts BDCONTRCOL in front of them; callers pass only
    // the columns particular to the table.
    auto porReferencia = [&](Tipo tipo, Colunas dados) {
        dados.insert(dados.begin(), {"BDCONTRCOL", c.contribuinte});
        r.Linha(tipo, chave, dados);
    };

    r.Linha(tColaborador, chave,
            {{"BDCONTRCOL", c.contribuinte}, {"BDCPFCOL", cpf}, {"BDDATAADMCOL", c.admissao}, {"BDDATANASCCOL", c.nascimento}});
    r.Linha(tDocumento, chave, {{"BDCONTRCOL", c.contribuinte}, {"BDCPFCOL", cpf}});
    // In an edit this row and the next are inserted only when missing: an employee admitted at
    // 2000 and now edited to 3000 keeps BDSALINICOL at 2000.
    r.Linha(tAdmissao, chave, {{"BDCONTRCOL", c.contribuinte}, {"BDTIPOADMCOL", 1}, {"BDSALINICOL", c.salario}});
    r.Linha(tPartida, chave,
            {{"BDCONTRCOL", c.contribuinte}, {"BDDATAADMCOL", c.admissao}, {"BDCODPLAFUC", Codigo(c.planoFuncao)},
             {"BDCODTFUC", Codigo(c.funcao)}, {"BDSALINICOL", c.salario}, {"BDCODTIPOCONTRATO", 1}});
    // Has to precede the porReferencia rows, whose merges in an edit take their competences from
    // this table.
    r.Linha(tReferencia, {{"BDCODEMP", c.empresa}, {"BDCODCOL", c.codigo}, {"BDREFCOL", r.Referencia().GetAnoMesDB()}},
            {{"BDCONTRCOL", c.contribuinte}});
    porReferencia(tCadastro, {{"BDNOMCOL", c.nome}, {"BDSEXOCOL", c.sexo}});
    porReferencia(tDocumentoRef, {{"BDPISCOL", Vazio(c.pis) ? DbValue() : DbValue(StripDocumentMask(c.pis))}});
    porReferencia(tAdmissaoRef, {{"BDVINCEMPCOL", 0}});
    porReferencia(tVinculo, {{"BDCODCLA", Codigo(c.classe)}});
    porReferencia(tSindicato, {{"BDCODSINTRAB", Codigo(c.sindicato)}});
    porReferencia(tFgtsGps, {{"BDCATEGORIACOL", Codigo(c.categoriaModulo)},
                             {"BDCATEGORIAESOCIAL", Codigo(c.categoriaESocial)},
                             {"BDDATAOPCAOFGTSCOL", c.opcaoFgts.IsEmpty() ? c.admissao : c.opcaoFgts},
                             {"BDPERCFGTSCOL", c.percFgts}});
    porReferencia(tCalculo, {{"BDTIPOCOL", static_cast<int>(c.tipoSalario)},
                             {"BDHORASMENSAISCOL", c.horasMensais},
                             {"BDHORASSEMANAISCOL", c.horasSemanais},
                             {"BDHORASDIARIASCOL", c.horasDiarias}});
    porReferencia(tFormaPagamento, {{"BDFORMAPAGTOCOL", c.formaPagamento}});
    porReferencia(tBanco, {{"BDMODOPAGTOCOL", c.modoPagamento},
                           {"BDCODFEBRABAN", Codigo(c.banco)},
                           {"BDCODAGBAN", Codigo(c.agencia)},
                           {"BDCTADEPCOL", Vazio(c.conta) ? DbValue() : DbValue(c.conta)},
                           {"BDDIGCTADEPCOL", Vazio(c.digitoConta) ? DbValue() : DbValue(c.digitoConta)}});
    r.Linha(tDia, chaveData, {{"BDCONTRCOL", c.contribuinte}});
    // Before the salary is written: the raise compares with the one in force. An admission is no raise.
    if (!r.Admissao())
        r.Comando(kAumento, kSqlAumento, {data, data, data, c.salario, c.empresa, c.codigo, c.empresa, c.codigo, data, c.salario});
    // Suppose 2000 is in force and an edit sets 2500 from 1 May: the raise records 2000 to 2500,
    // then this writes the row of 1 May. Repeating the edit finds 2500 already in force and adds
    // no second raise.
    r.Linha(tSalario, chaveData, {{"BDCONTRCOL", c.contribuinte}, {"BDSALBASECOL", c.salario}});
    r.Linha(tFuncao, chaveData,
            {{"BDCONTRCOL", c.contribuinte}, {"BDCODPLAFUC", Codigo(c.planoFuncao)}, {"BDCODTFUC", Codigo(c.funcao)}});
    // Without a plan no step is added, so an edit leaves the cost centres already stored
    // unchanged.
    if (c.planoCentro > 0) {
        // Mind the names: BDCODCENTRO takes planoCentro, while BDCODTPCC takes this value, null
        // when centroCusto is 0.
        const DbValue centro = Codigo(c.centroCusto);
        if (r.Admissao()) {
            r.Linha(tLotacao, chave,
                    {{"BDORDEM", 1}, {"BDDATAENTRADA", data}, {"BDHORAENTRADA", DbValue::FromTime(DbTime{})},
                     {"BDCODCENTRO", c.planoCentro}, {"BDCODTPCC", centro}, {"BDCODTIPO", 1}});
        } else {
            // Update first, then insert. If the date has no row, the update changes nothing and
            // the insert adds one when the centre differs; if it has one, the update corrects it
            // and the insert finds the date taken.
            r.Comando(kLotacaoAtual, kSqlLotacaoAtual, {c.planoCentro, centro, c.empresa, c.codigo, data});
            r.Comando(kLotacaoNova, kSqlLotacaoNova,
                      {c.empresa, c.codigo, data, c.planoCentro, centro, c.empresa, c.codigo, data, c.empresa, c.codigo,
                       c.planoCentro, centro, c.empresa, c.codigo, data});
        }
    }
    // Last, since in an admission the dependants rely on the competence's row written above.
    for (const auto& d : c.dependentes) Dependente(r, c.empresa, c.codigo, d);
}

// Moves the commands out and drops the ids, which matter only to Run; the Roteiro is spent
// afterwards.
std::vector<SqlCommand> TEmployeeWriter::Comandos(Roteiro&& r) {
    std::vector<SqlCommand> script;
    for (Passo& passo : r.passos) script.push_back(std::move(passo.comando));
    return script;
}

std::vector<SqlCommand> TEmployeeWriter::DependenteScript(int empresa, int colaborador, const TDependenteColaborador& d,
                                                          TReferencia_VEK referencia) {
    // With no prepared statements given, each step carries its text and the script can be run
    // elsewhere.
    Roteiro r(false, referencia, nullptr);
    Dependente(r, empresa, colaborador, d);
    return Comandos(std::move(r));
}

// Uses the edit's forms. For an employee with no rows yet these insert what is missing, and the
// raise finds no earlier salary, so it records nothing.
std::vector<SqlCommand> TEmployeeWriter::Script(const TColaboradorContrato& c, TReferencia_VEK referencia) {
    Roteiro r(false, referencia, nullptr);
    Colaborador(r, c);
    return Comandos(std::move(r));
}

// Expects a Roteiro built on this writer's prepared_: a step without text relies on its slot being
// filled already. Steps with the same id, such as those of several dependants, share one statement
// and differ only in parameters.
void TEmployeeWriter::Run(const Roteiro& r) {
    for (const Passo& passo : r.passos) {
        std::unique_ptr<Statement>& statement = prepared_[passo.id];
        if (!statement) statement = std::make_unique<Statement>(transaction_, passo.comando.sql);
        statement->Run(passo.comando.params);
    }
}

// The record is validated and collected in full before Run starts, so an invalid one fails without
// a statement having run.
void TEmployeeWriter::Write(const TColaboradorContrato& colaborador, TReferencia_VEK referencia) {
    Roteiro r(false, referencia, &prepared_);
    Colaborador(r, colaborador);
    Run(r);
}

// Plain inserts, with no search for existing rows, so it is meant for an employee not stored yet.
// Their ids differ from those of Write, which lets both sets stay prepared in the same writer.
void TEmployeeWriter::WriteNew(const TColaboradorContrato& colaborador, TReferencia_VEK referencia) {
    Roteiro r(true, referencia, &prepared_);
    Colaborador(r, colaborador);
    Run(r);
}

void TEmployeeWriter::WriteDependente(int empresa, int colaborador, const TDependenteColaborador& dependente,
                                      TReferencia_VEK referencia) {
    // Written as an edit, so the competence's row is added if missing, and the statements are
    // shared with the dependants that Write handles.
    Roteiro r(false, referencia, &prepared_);
    Dependente(r, empresa, colaborador, dependente);
    Run(r);
}

}  // namespace pm
