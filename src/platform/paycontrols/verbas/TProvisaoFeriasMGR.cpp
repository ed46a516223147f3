/*
 * Describes the vacation accrual table to the shared accrual code, as column names, line numbers
 * and report order. It names a `periodo`, so balances are selected, grouped and zeroed per
 * acquisition period and not per employee alone.
 */
#include "platform/paycontrols/verbas/TProvisaoFeriasMGR.h"

namespace pm {

const TTabelaProvisao& TProvisaoFeriasMGR::Tabela() {
    // Every column in `medidas` is also in `valores`: the shared code walks `valores` and looks
    // each one up in `medidas` to know which amounts the write-off adjustment touches.
    static const TTabelaProvisao tabela{
        .tabela = kTable,
        .competencia = "BDREFPFER",
        .linha = "BDLINHAPFER",
        .ordemCentro = "BDORDEMCCPFER",
        .rescisao = "BDRESCISAOPFER",
        .linhaSaldo = 3,
        .ordemLinhas = {0, 4, 5, 6, 7, 14, 8, 9, 10, 1, 2, 11, 3},
        .linhaBaixa = 11,
        .linhasMovimento = {4, 5, 6, 7, 14, 8, 9, 10, 11},
        .medidas = {"BDFERIASPFER", "BDUMTERCOPFER", "BDFGTSPFER", "BDINSSPFER", "BDTERCFPASPFER", "BDCNAERATPFER",
                    "BDRATAPOPFER", "BDPISPFER", "BDTOTPFER"},
        .outras = {"BDREFPERAQUI", "BDINIPERAQUISPFER", "BDDATAVENCPFER", "BDMVPFER", "BDCODCENTRO", "BDCODTPCC",
                   "BDORDEMCCPFER", "BDPLANOCC", "BDRESCISAOPFER", "BDPORTOMADORPFER"},
        .periodo = "BDINIPERAQUISPFER",
        .valores = {"BDPRPFER", "BDSDPFER", "BDPROPPFER", "BDFALTASPFER", "BDFERIASPFER", "BDUMTERCOPFER", "BDFGTSPFER",
                    "BDINSSPFER", "BDTERCFPASPFER", "BDCNAERATPFER", "BDRATAPOPFER", "BDPISPFER", "BDTOTPFER",
                    "BDSALBASEPFER", "BDADICIONAISPFER", "BDMEDIASPFER", "BDOUTRASBASESPFER", "BDBASEFGTSPFER",
                    "BDBASEINSSPFER", "BDBASEPISPFER"}};
    return tabela;
}

}  // namespace pm
