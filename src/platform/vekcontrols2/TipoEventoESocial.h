#pragma once

namespace pm {

// Event kinds of the eSocial event log (KPX_ESOCIAL_TARQUIVO.BDCODTIPO).
constexpr int kEvtS1000 = 1;
constexpr int kEvtS1200 = 11;
constexpr int kEvtS1210 = 14;
constexpr int kEvtS2200 = 24;
constexpr int kEvtS2205 = 25;
constexpr int kEvtS2206 = 26;
constexpr int kEvtS2230 = 29;
constexpr int kEvtS2299 = 34;
constexpr int kEvtS2300 = 35;
constexpr int kEvtS2399 = 37;
constexpr int kEvtS3000 = 38;

// Status of a log row: requested by the module and not generated yet; accepted by the government.
constexpr int kStatusEvtSolicitado = 0;
constexpr int kStatusEvtAceito = 2;

}  // namespace pm
