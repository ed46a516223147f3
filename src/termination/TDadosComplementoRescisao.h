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
        Currency BDDIASRESC, BDDIASDSR, BDDIASFALTAS, BDDIASFALTASJ, BDDIASDSRFALTAS, BDDIASFALTASHORAS,
            BDDIASDSRFALTASHORAS, BDDIASATESTADOINC;
        Currency BDAVOSFERPROP, BDAVOSFERVENC, BDAVOSFERDOUB;
        int BDAVOS13SAL = 0;
        int BDAVOS13SALMATEMP = 0;  // days of maternity leave in the 13th-salary year
        int BDDIASAVIND = 0;
        Currency BDPERCINSALUBCOL, BDPERCPERICULCOL, BDPERCNOTURNOCOL;
        Currency BDHORASNOTURNAS, BDHORASNOTURNAS2, BDHORASNOTURNASRV;  // clock notation: 7,20 is 7 h 20 min
    };
    struct TReferencia {
        int BDCHAVECONF = 0;
        Currency BDREFV;
        bool BDREFHOREMP = false;
        int BDTIPOREFVER = 0;  // 1 hours, 2 days
    };
    struct TPeriodo {
        Currency BDQTDHE;
        int BDPERCHE = 0;
        TDateTime_VEK BDDATAAQUIINI, BDDATAAQUIFIM;
    };

    // A detail line of the stored payroll's pay item ("PER. AQUISITIVO: 01/03/2020 a 28/02/2021").
    struct TDetalhe {
        std::string texto;
        Currency BDREFV;
    };
    // One pay-item row of a termination as the receipt reads it, with the classes of its
    // classification, its detail lines and the employee's absence days.
    struct TLinhaVerba {
        int empresa = 0, colaborador = 0, verba = 0;
        int classeNivel3 = 0, classeNivel4 = 0;
        Currency BDREFV, BDREFAUXV, provento, desconto;
        std::string BDREFHOREMP;  // the reference is in clock notation: 'TRUE' / 'FALSE' as stored
        int BDTIPOREFVER = 0;
        Currency BDHORASDIARIASCOL;
        TDateTime_VEK BDDATARESCISAO;
        int BDTIPOCOL = 0;
        Currency BDPERCINSALUBCOL, BDPERCPERICULCOL, BDPERCNOTURNOCOL;
        Currency BDHEVER;
        std::vector<TDetalhe> detalhes;
        std::vector<TDateTime_VEK> faltas;
    };

    struct TOpcoes {
        bool arredondarAvosFerias = false;  // "Arredondar avos de férias"
        bool avosFeriasSemFaltas = false;   // "Avos de férias sem faltas"
        // The employee's night hours in a month (YYYYMM), decimal hours: three figures, the first
        // and the third of which the night-premium line shows; `horasRelogio`: the company keeps
        // hour quantities in clock notation.
        std::function<std::array<Currency, 3>(int empresa, int colaborador, int anoMes, bool horasRelogio)> GetHorasNoturnas;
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
    std::map<Chave2, TOutros> FDataSetOutros;
    std::vector<std::tuple<int, int, int, TReferencia>> FDataSetRefVer;  // company, employee, pay item
    std::map<Chave4, TPeriodo> FDataSetVerbas;                           // company, employee, group, pay item
};

}  // namespace pm
