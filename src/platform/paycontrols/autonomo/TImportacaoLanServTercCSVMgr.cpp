/*
 * Imports services of self-employed contributors from delimited text, storing each accepted line
 * together with its calculation. The source is read twice: a first pass only proves that it can be
 * read to the end, and the second turns lines into entries. Each line goes through field checks
 * that need no database, then checks against the registers and the calculation locks, then a
 * calculation in memory, and last an insert committed with that calculation. One engine and one
 * list of problems serve all the lines, so both are reset between them. A refused line adds a
 * message with its line number to the result and does not undo the lines stored before it.
 */
#include "platform/paycontrols/autonomo/TImportacaoLanServTercCSVMgr.h"

#include <cctype>
#include <map>
#include <memory>
#include <optional>
#include <sstream>

#include "platform/core/Currency.h"
#include "platform/core/Error.h"
#include "platform/core/TDateTime_VEK.h"
#include "platform/core/Texts.h"
#include "platform/dao/TemBloqueioDeLancamentos.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/ReadScope.h"
#include "platform/db/Transaction.h"
#include "platform/paycontrols/autonomo/TCalculo_Autonomo.h"
#include "platform/paycontrols/autonomo/TLancamentoServicoMGR.h"
#include "platform/paycontrols/model/TInconsistenciasCalc.h"
#include "platform/staff/contract/TParCalculo.h"
#include "platform/staff/contract/TTabelasCalculo.h"
#include "platform/vekbase/ETextFileLimit.h"
#include "platform/vekbase/ETextoInvalido.h"
#include "platform/vekbase/TLeitorDelimitado.h"

namespace pm {

namespace {

// Positions of the fields in a line, counted from zero, while Layout() numbers them from 1: cValor
// is 6 here and field 7 there. The order must match Layout(), and kTotalColunas must stay last
// because its value, 13, is the largest number of fields a line may have.
enum ColunaCSV { cEmpresa, cTerceiro, cDocumento, cData, cHora, cPagamento, cValor, cCidade, cTomador, cAtividade, cIss,
              cContabilizacao, cObservacao, kTotalColunas };

// The source read through once before anything of it is stored: one over the import's limits,
// cut short inside quotes or not text is refused whole and nothing is imported.
template <class FAbreLeitor>
void VerificaServicosCSV(const std::filesystem::path& arquivo, FAbreLeitor abre) {
    try {
        const std::unique_ptr<TLeitorDelimitado> leitor = abre();
        // The body is empty because reading is the check: the reader throws at the record it
        // cannot accept. Lines are later committed one at a time, so a source found unreadable
        // halfway through the second pass would already have left services stored.
        while (leitor->Proximo()) {
        }
    } catch (const ETextFileLimit& e) {
        throw Error("O arquivo " + arquivo.string() + " excede o limite de " + e.Limit() +
                    " da importação de serviços: nada foi importado.");
    } catch (const ETextoInvalido& e) {
        throw Error(std::string(e.what()) + ": nada foi importado.");
    }
}

// Accepts digits alone, from one up to `digitos` of them; a sign, a space or a decimal mark gives
// nullopt, as does an empty text. With a limit of 5, "00012" gives 12 and "123456" gives nullopt.
// Zero is accepted, so callers that need a positive code test for it themselves.
std::optional<int> Inteiro(const std::string& texto, size_t digitos) {
    if (texto.empty() || texto.size() > digitos) return std::nullopt;
    for (char c : texto)
        if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
    return std::stoi(texto);
}

// Takes exactly HH:MM with both digits of the hour. "23:59" passes, since 2 * 10 + 3 is below 24
// and '5' is below '6'; "24:00" and "12:60" fail, and "9:30" fails on its length. The length is
// tested first, so the indexes that follow are within the text.
bool HoraValida(const std::string& hora) {
    return hora.size() == 5 && hora[2] == ':' && std::isdigit(static_cast<unsigned char>(hora[0])) &&
           std::isdigit(static_cast<unsigned char>(hora[1])) && std::isdigit(static_cast<unsigned char>(hora[3])) &&
           std::isdigit(static_cast<unsigned char>(hora[4])) && (hora[0] - '0') * 10 + (hora[1] - '0') < 24 && hora[3] < '6';
}

}  // namespace

// The layout as data for whoever presents it; the import does not read it. A change of order, size
// or obligation here has to be repeated by hand in ColunaCSV and in the checks of
// ImportaRegistros.
const std::vector<TImportacaoLanServTercCSVMgr::TCampoLayout>& TImportacaoLanServTercCSVMgr::Layout() {
    static const std::vector<TCampoLayout> layout{
        {1, "Empresa", "número, até 5 dígitos", true, "Código da empresa tomadora do serviço"},
        {2, "Autônomo", "número, até 9 dígitos", true, "Código do autônomo (terceiro) com cadastro completo"},
        {3, "Documento", "número, até 15 dígitos", true, "Número do documento (RPA) do serviço"},
        {4, "Data do serviço", "DD/MM/AAAA", true, "Data em que o serviço foi prestado; seu mês é a competência do INSS"},
        {5, "Hora do serviço", "HH:MM", true, "Hora do serviço"},
        {6, "Data de pagamento", "DD/MM/AAAA", true, "Data do pagamento; seu mês é a competência do IRRF"},
        {7, "Valor", "1.234,56", true, "Valor do serviço, maior que zero"},
        {8, "Cidade", "número, 7 dígitos", true, "Código da cidade onde o serviço foi prestado"},
        {9, "Centro/tomador", "número, até 10 dígitos", false, "Centro de custo ou tomador do plano da empresa"},
        {10, "Atividade municipal", "número", false, "Atividade municipal da empresa"},
        {11, "Percentual ISS", "5,00", false, "Alíquota de ISS retido sobre o valor do serviço"},
        {12, "Data da contabilização", "DD/MM/AAAA", false, "Substitui a data do serviço nos lançamentos contábeis"},
        {13, "Observação", "texto, até 500 caracteres", false, "Observação livre, sem ponto e vírgula"},
    };
    return layout;
}

// Answers from cidades_ when the code was asked before, and a city that was not found is
// remembered too, so a wrong code repeated over many lines costs one query. The cache belongs to
// the object and outlives a single import: a city registered later is not seen by an instance that
// already missed it.
bool TImportacaoLanServTercCSVMgr::CidadeCadastrada(int cidade) {
    if (auto lida = cidades_.find(cidade); lida != cidades_.end()) return lida->second;
    Transaction leitura(db_.Connection(), DbContext::ReadOptions());
    const bool existe = !leitura.Query("select 1 from TCIDADE where BDCODCID = ?", {cidade}).rows.empty();
    leitura.Commit();
    return cidades_[cidade] = existe;
}

TImportacaoLanServTercCSVMgr::Resultado TImportacaoLanServTercCSVMgr::Importa(const std::filesystem::path& arquivo) {
    // Each call opens a new reader at the start of the file, one for the verification and one for
    // the import. The temporary reader passed to ImportaRegistros lives until that call returns.
    auto abre = [&] { return std::make_unique<TLeitorDelimitado>(arquivo, kFormato, kLimites); };
    VerificaServicosCSV(arquivo, abre);
    return ImportaRegistros(*abre());
}

TImportacaoLanServTercCSVMgr::Resultado TImportacaoLanServTercCSVMgr::ImportaTexto(const std::string& texto) {
    const std::filesystem::path nome = "(texto)";
    // Two streams over the same text, because the verification consumes the first one to its end.
    // The name "(texto)" stands where a file's path would appear in the error messages.
    std::istringstream primeira(texto), segunda(texto);
    VerificaServicosCSV(nome, [&] { return std::make_unique<TLeitorDelimitado>(primeira, nome, kFormato, kLimites); });
    TLeitorDelimitado leitor(segunda, nome, kFormato, kLimites);
    return ImportaRegistros(leitor);
}

TImportacaoLanServTercCSVMgr::Resultado TImportacaoLanServTercCSVMgr::ImportaRegistros(TLeitorDelimitado& leitor) {
    Resultado resultado;
    // Declared before the engine that reports into it, so it is destroyed after the engine.
    TInconsistenciasCalc problemas;
    auto motor = TCalculo_Autonomo::Create(db_, nullptr, "dmRHEmpresaConsulta", "tbColCon_RH", "KPX_EMP_TCOLCON", 0, 0);
    // The calculation is written by the explicit CommitCalculo below, inside the transaction that
    // also inserts the entry.
    motor->pGravaCalculo(false);
    motor->SetCalcLancamento(true);
    motor->SetInconsistencia(problemas);
    // the lines' services are stored by this engine only: what it read holds for the whole file
    motor->SetMantemLeituras(true);
    // the calculation locks of a company and day, which the import does not change
    std::map<std::pair<int, TDateTime_VEK>, bool> bloqueios;
    TLancamentoServicoMGR servicos(db_);
    while (leitor.Proximo()) {
        const uint64_t numero = leitor.Linha();
        std::vector<std::string> c;
        for (const std::string& lido : leitor.Campos()) c.emplace_back(Trim(lido));
        // The fields are already trimmed, so a line holding just spaces counts as blank too; it is
        // neither imported nor refused.
        if (c.size() == 1 && c[0].empty()) continue;  // a blank line
        if (numero == 1 && (c[0].empty() || !std::isdigit(static_cast<unsigned char>(c[0].front())))) continue;  // the header
        auto recusa = [&](const std::string& motivo) {
            resultado.recusadas.push_back("Linha " + std::to_string(numero) + ": " + motivo);
        };
        // The first eight fields, up to the city, are required; the five after it may be left off
        // the end of the line.
        if (c.size() < cCidade + 1 || c.size() > kTotalColunas) {
            recusa("a linha tem " + std::to_string(c.size()) + " campos; o leiaute tem de 8 a 13.");
            continue;
        }
        // A field left off the end reads as empty, so the optional checks treat "absent" and
        // "empty" alike: in a line of 8 fields, campo(cIss) asks for index 10 and gets the empty
        // text. That text is static because a reference to it is returned.
        auto campo = [&](int i) -> const std::string& {
            static const std::string vazio;
            return i < static_cast<int>(c.size()) ? c[static_cast<size_t>(i)] : vazio;
        };
        TLancamentoServico s;
        // The checks from here to the observation need no database, so a badly formed line is
        // refused before any query. The first one that fails ends the line, which therefore gets
        // one message.
        const auto empresa = Inteiro(campo(cEmpresa), 5), terceiro = Inteiro(campo(cTerceiro), 9);
        if (!empresa || *empresa <= 0) { recusa("empresa inválida (" + campo(cEmpresa) + ")."); continue; }
        if (!terceiro || *terceiro <= 0) { recusa("autônomo inválido (" + campo(cTerceiro) + ")."); continue; }
        s.empresa = *empresa;
        s.terceiro = *terceiro;
        if (!Inteiro(campo(cDocumento), 15)) { recusa("documento inválido: informe apenas números, até 15."); continue; }
        s.documento = campo(cDocumento);
        const auto data = TDateTime_VEK::TryParse(campo(cData));
        const auto pagamento = TDateTime_VEK::TryParse(campo(cPagamento));
        if (!data || data->IsEmpty()) { recusa("data do serviço inválida (" + campo(cData) + ")."); continue; }
        if (!pagamento || pagamento->IsEmpty()) { recusa("data de pagamento inválida (" + campo(cPagamento) + ")."); continue; }
        s.data = *data;
        s.pagamento = *pagamento;
        if (!HoraValida(campo(cHora))) { recusa("hora do serviço inválida (" + campo(cHora) + "): informe HH:MM."); continue; }
        s.hora = campo(cHora);
        const auto valor = Currency::TryParse(campo(cValor));
        if (!valor || valor->Sign() <= 0) { recusa("valor do serviço inválido (" + campo(cValor) + ")."); continue; }
        s.valor = valor->Round2();
        const auto cidade = Inteiro(campo(cCidade), 7);
        if (!cidade) { recusa("cidade inválida (" + campo(cCidade) + ")."); continue; }
        std::optional<int> tomador, atividade;
        // The value is assigned inside the condition: an empty field skips the assignment and
        // leaves nullopt, which the insert writes as null, while a filled field that does not
        // parse refuses the line.
        if (!campo(cTomador).empty() && !(tomador = Inteiro(campo(cTomador), 10))) { recusa("centro/tomador inválido."); continue; }
        if (!campo(cAtividade).empty() && !(atividade = Inteiro(campo(cAtividade), 9))) { recusa("atividade municipal inválida."); continue; }
        if (!campo(cIss).empty()) {
            const auto iss = Currency::TryParse(campo(cIss));
            // Both ends are accepted, 0 and 100. An empty field does not reach this test and
            // leaves the entry's percentage as it was created.
            if (!iss || iss->Sign() < 0 || *iss > Currency::FromInteger(100)) { recusa("percentual de ISS inválido."); continue; }
            s.percentualIss = *iss;
        }
        if (!campo(cContabilizacao).empty()) {
            const auto contabil = TDateTime_VEK::TryParse(campo(cContabilizacao));
            if (!contabil) { recusa("data da contabilização inválida."); continue; }
            s.contabilizacao = *contabil;
        }
        if (campo(cObservacao).size() > 500) { recusa("observação com mais de 500 caracteres."); continue; }
        // A line's reads share one transaction.
        ReadScope leitura(db_.Connection());
        if (!CidadeCadastrada(*cidade)) { recusa("cidade " + std::to_string(*cidade) + " não cadastrada."); continue; }
        if (!motor->Terceiro(s.terceiro)) { recusa("autônomo " + std::to_string(s.terceiro) + " não cadastrado."); continue; }
        if (!motor->TemClasse(s.terceiro)) { recusa("autônomo " + std::to_string(s.terceiro) + " com cadastro incompleto."); continue; }
        // The pair is inserted first and the lock is queried only when it was new: three lines of
        // company 12 on the same day make one query, and the other two reuse its answer, locked or
        // not.
        auto [bloqueio, novo] = bloqueios.try_emplace({s.empresa, s.data});
        if (novo) bloqueio->second = TemBloqueioDeLancamentos(db_, s.empresa, s.data, kRecursoBloqueio, usuario_, TTipoBloqueio::Calculo);
        if (bloqueio->second) {
            recusa("a empresa " + std::to_string(s.empresa) + " possui bloqueio para cálculos de autônomo em " +
                   s.data.GetParseToStr(FmtDate) + ".");
            continue;
        }
        // Without a centre or taker the calculation sees 0, while the insert below still writes
        // null, because it takes the value from `tomador` and not from the entry.
        s.centroCusto = tomador.value_or(0);
        // The code is taken before the calculation, so the entry calculated in memory and the row
        // inserted below carry the same key.
        s.servico = servicos.GetChaveServicoTerc_Integracao(s.empresa, s.terceiro, 1);
        try {
            // The order matters: the problems of the previous line are cleared so they cannot
            // refuse this one, the entry is handed to the engine before Select_Calc so that it is
            // the one selected, and Execute then calculates it. The period is the single day of
            // the service.
            problemas.Clear();
            motor->SetServicoMemoria(s);
            TTabelasCalculo tabelas;
            TParCalculo par;
            par.wRecalcula = true;
            motor->Select_Calc(TSelecaoCalculo().NoPeriodo(s.data, s.data), tabelas, par);
            motor->Execute();
            // Either sign is enough to refuse: no result, or an error recorded even though a
            // result exists. Only problems of type Erro go into the message, joined by spaces;
            // when there are none, the message ends with a full stop.
            if (motor->GetResultado() == nullptr || problemas.TemErros()) {
                std::string motivo;
                for (const auto& p : problemas.Itens())
                    if (p.tipo == TInconsistenciasCalc::Tipo::Erro) motivo += (motivo.empty() ? "" : " ") + p.texto;
                motor->RollbackCalculo();
                recusa("o serviço não pôde ser calculado" + (motivo.empty() ? std::string(".") : ": " + motivo));
                continue;
            }
            // the service and its calculation land together, or neither does
            Transaction t(db_.Connection(), db_.WriteOptions());
            t.Execute("insert into KPX_BASE_TSERVTERC (BDCODEMP, BDCODTER, BDCODSERV, BDNRDOC, BDDATASERV, BDHORASERV, "
                      "BDDATAPAGSERV, BDVALORSERV, BDCODTPCC, BDCODCID, BDCODATVM, BDPERCISS, BDDATACONTABILIZACAO, BDOBSSERV, "
                      "BDCODTIPO) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                      {s.empresa, s.terceiro, s.servico, s.documento, s.data, s.hora, s.pagamento, s.valor,
                       tomador ? DbValue(*tomador) : DbValue(), *cidade, atividade ? DbValue(*atividade) : DbValue(),
                       s.percentualIss, s.contabilizacao.IsEmpty() ? DbValue() : DbValue(s.contabilizacao),
                       campo(cObservacao).empty() ? DbValue() : DbValue(campo(cObservacao)),
                       TLancamentoServicoMGR::kTipoDigitado});
            // Must come before t.Commit(), since it writes the calculation through the same
            // transaction. If it throws, `t` is destroyed uncommitted before the handler below
            // runs.
            motor->CommitCalculo(t);
            t.Commit();
            // Runs after the commit, so it does not touch what was stored; it leaves the engine
            // without this line's calculation before the next one. The refusal above and the
            // handler below do the same.
            motor->RollbackCalculo();
            ++resultado.importados;
        } catch (const std::exception& erro) {
            motor->RollbackCalculo();
            recusa(std::string("o serviço não foi gravado (") + std::string(Trim(erro.what())) + ").");
        }
    }
    return resultado;
}

}  // namespace pm
