#pragma once
#include <array>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/core/Currency.h"
#include "platform/core/TDateTime_VEK.h"

namespace pm {

// What the termination receipt knows of each employee's figures for the complement texts
// printed under its lines: the employee's other data (days, twelfths, rates, night hours), the
// references of his pay items and the overtime and vacation periods of each group's line. Filled
// while the receipt reads the pay items of the terminations, one row at a time, emptied at the
// start of every run.
class TDadosComplementoRescisao {
public:
    // The employee's other data (money and quantities unless said).
    struct TOutros {
        Currency diasResc, diasDsr, diasFaltas, diasFaltasJ, diasDsrFaltas, diasFaltasHoras, diasDsrFaltasHoras,
            diasAtestadoInc;
        Currency avosFerProp, avosFerVenc, avosFerDoub;
        int avos13Sal = 0;
        int avos13SalMatEmp = 0;  // days of maternity leave in the 13th-salary year
        int diasAvInd = 0;
        Currency percInsalubCol, percPericulCol, percNoturnoCol;
        Currency horasNoturnas, horasNoturnas2, horasNoturnasRV;  // clock notation: 7,20 is 7 h 20 min
    };
    struct TReferencia {
        int chaveConf = 0;
        Currency refV;
        bool refHorEmp = false;
        int tipoRefVer = 0;  // 1 hours, 2 days
    };
    struct TPeriodo {
        Currency qtdHe;
        int percHe = 0;
        TDateTime_VEK dataAquiIni, dataAquiFim;
    };

    // A detail line of the stored payroll's pay item ("PER. AQUISITIVO: 01/03/2020 a 28/02/2021").
    struct TDetalhe {
        std::string texto;
        Currency refV;
    };
    // One pay-item row of a termination as the receipt reads it, with the classes of its
    // classification, its detail lines and the employee's absence days.
    struct TLinhaVerba {
        int empresa = 0, colaborador = 0, verba = 0;
        int classeNivel3 = 0, classeNivel4 = 0;
        Currency refV, refAuxV, provento, desconto;
        std::string refHorEmp;  // the reference is in clock notation: 'TRUE' / 'FALSE' as stored
        int tipoRefVer = 0;
        Currency horasDiariasCol;
        TDateTime_VEK dataRescisao;
        int tipoCol = 0;
        Currency percInsalubCol, percPericulCol, percNoturnoCol;
        Currency heVer;
        std::vector<TDetalhe> detalhes;
        std::vector<TDateTime_VEK> faltas;
    };

    struct TOpcoes {
        bool arredondarAvosFerias = false;  // "Arredondar avos de férias"
        bool avosFeriasSemFaltas = false;   // "Avos de férias sem faltas"
        // The night hours of the employee's schedule in a month (YYYYMM): three figures, the first
        // and the third of which the night-premium line shows.
        std::function<std::array<Currency, 3>(int anoMes)> horasNoturnas;
    };

    void Limpa();

    // Every pay-item row the receipt does not skip: the employee's other data.
    void RegistraOutros(const TLinhaVerba& linha, const TOpcoes& opcoes);
    // Each pay-item row that feeds the group `chave`: its reference and the group line's overtime
    // and periods.
    void RegistraVerbaDoGrupo(const TLinhaVerba& linha, int chave);

    const TOutros* Outros(int empresa, int colaborador) const;
    const TReferencia* Referencia(int empresa, int colaborador, int verba) const;
    // The references of the employee's pay items of the group, in the order recorded.
    std::vector<const TReferencia*> ReferenciasDoGrupo(int empresa, int colaborador, int chave) const;
    // The group line's periods (pay-item code 0 once a period was recorded).
    const TPeriodo* Periodo(int empresa, int colaborador, int chave, int verba) const;

    // Twelfths of vacation of a row: its days, net of the legal reduction for absences when asked.
    static Currency AvosFerias(const TLinhaVerba& linha, const TOpcoes& opcoes);
    // Vacation days reduced for `faltas` absences (CLT art. 130) back to the days before the reduction.
    static Currency DiasSemReducaoPorFaltas(Currency dias, int faltas);

private:
    using Chave2 = std::pair<int, int>;
    using Chave4 = std::tuple<int, int, int, int>;
    std::map<Chave2, TOutros> outros_;
    std::vector<std::tuple<int, int, int, TReferencia>> referencias_;  // company, employee, pay item
    std::map<Chave4, TPeriodo> periodos_;                               // company, employee, group, pay item
};

}  // namespace pm
