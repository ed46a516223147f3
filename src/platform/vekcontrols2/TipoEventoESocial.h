#pragma once

namespace pm {

// Event kinds of the eSocial event log (KPX_ESOCIAL_TARQUIVO.BDCODTIPO).
constexpr int kEvtS1000 = 1;
constexpr int kEvtS1005 = 2;
constexpr int kEvtS1010 = 3;
constexpr int kEvtS1020 = 4;
constexpr int kEvtS1030 = 5;
constexpr int kEvtS1050 = 7;
constexpr int kEvtS1070 = 9;
constexpr int kEvtS1200 = 11;
constexpr int kEvtS1210 = 14;
constexpr int kEvtS1298 = 19;
constexpr int kEvtS1299 = 20;
constexpr int kEvtS2200 = 24;
constexpr int kEvtS2205 = 25;
constexpr int kEvtS2206 = 26;
constexpr int kEvtS2230 = 29;
constexpr int kEvtS2299 = 34;
constexpr int kEvtS2300 = 35;
constexpr int kEvtS2399 = 37;
constexpr int kEvtS3000 = 38;

// Status of a log row (KPX_ESOCIAL_TSTATUSEVENTO holds their names).
constexpr int kStatusEvtSolicitado = 0;  // requested, no XML yet
constexpr int kStatusEvtGerado = 1;      // XML valid against its schema, ready to send
constexpr int kStatusEvtAceito = 2;      // accepted by the government
constexpr int kStatusEvtInvalido = 3;    // the XML breaks its schema: never sent as it is
constexpr int kStatusEvtEnviado = 4;
constexpr int kStatusEvtRejeitado = 5;
constexpr int kStatusEvtExcluido = 6;
constexpr int kStatusEvtSemLeiaute = 7;  // the layout has no event any more: kept as a request

// What a table event does to the version of its item (KPX_ESOCIAL_TARQUIVO.BDOPERACAO).
constexpr int kOperacaoInclusao = 1;
constexpr int kOperacaoAlteracao = 2;
constexpr int kOperacaoExclusao = 3;

}  // namespace pm
