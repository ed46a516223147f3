/*
 * Takes one contract's month through reading, preparing and calculating, and goes on to the next
 * stage only while there is no error. The caller gets either a result or an empty optional with at
 * least one line added to `lista`.
 */
#include "platform/paycontrols/calculo/CalculaMesDoContrato.h"

#include <string>

#include "platform/core/Error.h"
#include "platform/paycontrols/calculo/CalculaFolhaMes.h"
#include "platform/paycontrols/calculo/TLeitorFolhaMes.h"
#include "platform/paycontrols/calculo/TTabelasFolhaMes.h"
#include "platform/paycontrols/model/TInconsistenciasCalc.h"
#include "platform/staff/contract/TRHCOLAB_CONTR.h"

namespace pm {

std::optional<TResultadoFolhaMes> CalculaMesDoContrato(const TRHCOLAB_CONTR& contrato, TLeitorFolhaMes& leitor,
                                                       const TTabelasFolhaMes& tabelas, const TCatalogoVerbas& catalogo,
                                                       TInconsistenciasCalc& lista,
                                                       const std::function<void(TEntradaFolhaMes&)>& prepara,
                                                       std::optional<std::vector<TLancamentoMes>> editadas) {
    const int empresa = contrato.GetCodEmp(), colaborador = contrato.GetCodCol();
    // Checked before the entry is read, since no calculation can use these tables; the lines go in
    // without the `quem` prefix because the problem belongs to the month, not to the person.
    if (!tabelas.problemas.empty()) {
        for (const std::string& problema : tabelas.problemas) lista.Add_Erro(empresa, colaborador, problema);
        return std::nullopt;
    }
    const std::string quem = "Colaborador " + std::to_string(colaborador) + " - " + contrato.GetNomCol() + ": ";
    TEntradaFolhaMes entrada = leitor.Le(contrato);
    std::vector<std::string> erros;
    try {
        prepara(entrada);
    } catch (const Error& e) {
        // Other exception types are not turned into list lines and reach the caller.
        erros.push_back(e.what());
    }
    TResultadoFolhaMes resultado;
    if (erros.empty()) {
        // Set after `prepara`, so this argument replaces whatever `prepara` left in the field,
        // even when it is empty.
        entrada.editadas = std::move(editadas);
        resultado = CalculaFolhaMes(entrada, tabelas, catalogo);
        erros = resultado.erros;
    }
    if (!erros.empty()) {
        for (const std::string& erro : erros) lista.Add_Erro(empresa, colaborador, quem + erro);
        return std::nullopt;
    }
    return resultado;
}

}  // namespace pm
