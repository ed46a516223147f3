/*
 * Works out a proposed payment date by calendar arithmetic alone, with the holidays handed in by
 * the caller. MesFeriadosFichaIR tells which month of holidays to load before DataPagamentoFichaIR
 * is called; both choose by kind and payment option, so a change to that choice in one must be
 * matched in the other.
 */
#include "records/DataPagamentoFichaIR.h"

#include "platform/core/TReferencia_VEK.h"

namespace pm {

namespace {
constexpr int kFolhaNormal = 0, kAdiantamento = 6, kDecimoTerceiro = 8, kAdiantamento13 = 11;
constexpr int kPagaNoMes = 1;
constexpr int kDomingo = 1;
constexpr int kDiasContados = 5;

TDateTime_VEK Dia(int dia, int mes, int ano) { return TDateTime_VEK::FromYmd(ano, mes, dia); }
}  // namespace

int MesFeriadosFichaIR(int posicaoTipo, int opcaoPagamento, int competencia) {
    if (posicaoTipo != kFolhaNormal || competencia <= 0) return 0;
    return opcaoPagamento == kPagaNoMes ? competencia : TReferencia_VEK(competencia).AddMonths(1).GetAnoMesDB();
}

std::optional<TDateTime_VEK> DataPagamentoFichaIR(int posicaoTipo, int opcaoPagamento, int competencia,
                                                  const std::vector<THoliday>& feriados, const THolidayPlace& local) {
    if (competencia <= 0) return std::nullopt;
    const int ano = competencia / 100, mes = competencia % 100;
    switch (posicaoTipo) {
        case kFolhaNormal: {
            if (opcaoPagamento == kPagaNoMes)
                return GetUltimoDiaUtil(feriados, TReferencia_VEK(competencia).GetUltDiaToDate(), local);
            TDateTime_VEK dia = TReferencia_VEK(competencia).AddMonths(1).GetPriDiaToDate();
            // The day that brings the count to five is itself returned. In a month without
            // holidays that starts on a Saturday, day 1 counts, Sunday 2 does not, and days 3 to 6
            // complete the five, giving day 6.
            for (int contados = 0;; dia.IncDia()) {
                if (dia.GetDiaDaSemana() != kDomingo && !IsFeriado(feriados, dia, local)) ++contados;
                if (contados == kDiasContados) return dia;
            }
        }
        case kAdiantamento: return Dia(opcaoPagamento == kPagaNoMes ? 15 : 20, mes, ano);
        case kAdiantamento13: return Dia(30, 11, ano);
        case kDecimoTerceiro: return Dia(20, 12, ano);
        default: return std::nullopt;
    }
}

}  // namespace pm
