/*
 * Describes the 13th-salary accrual table to the shared accrual code: its column names, its line
 * numbers and the order in which reports show them. `periodo` is null, so that code keys and
 * groups the rows without an acquisition period.
 */
#include "platform/paycontrols/verbas/TProvisao13MGR.h"

namespace pm {

const TTabelaProvisao& TProvisao13MGR::Tabela() {
    // Built once, on the first call, so it is ready when the constructor passes it to the base.
    static const TTabelaProvisao tabela{
        .tabela = kTable,
        .competencia = "BDREFP13",
        .linha = "BDLINHAP13",
        .ordemCentro = "BDORDEMCCP13",
        .rescisao = "BDRESCISAOP13",
        .linhaSaldo = 5,
        .ordemLinhas = {0, 6, 7, 8, 9, 19, 10, 11, 12, 1, 2, 3, 4, 13, 5},
        .linhaBaixa = 13,
        .linhasMovimento = {6, 7, 8, 9, 19, 10, 11, 12, 13},
        .medidas = {"BDVLR13SALP13", "BDFGTSP13", "BDINSSP13", "BDTERCFPASP13", "BDCNAERATP13", "BDRATAPOP13", "BDPISP13",
                    "BDTOTP13"},
        .outras = {"BDCODCENTRO", "BDCODTPCC", "BDORDEMCCP13", "BDPLANOCC", "BDRESCISAOP13", "BDPORTOMADORP13"},
        .periodo = nullptr,
        .valores = {"BDPROPP13", "BDVLR13SALP13", "BDFGTSP13", "BDINSSP13", "BDTERCFPASP13", "BDCNAERATP13", "BDRATAPOP13",
                    "BDPISP13", "BDTOTP13", "BDSALBASEP13", "BDADICIONAISP13", "BDMEDIASP13", "BDOUTRASBASESP13",
                    "BDBASEFGTSP13", "BDBASEINSSP13", "BDBASEPISP13"}};
    return tabela;
}

}  // namespace pm
