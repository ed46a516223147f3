#pragma once
#include <array>
#include <map>
#include <utility>
#include <string>
#include <vector>

#include "platform/core/TDateTime_VEK.h"

namespace pm {

class DbContext;

// The days off that an employee's schedule gives outside its weekly rest, from a day on, as his
// contract day in force on that day has them:
// - alternate days off: the weekdays the chart marks are off every other week, the week of the
//   alternation start being one off; when the chart alternates their order, the marked weekdays
//   take turns instead, one a week (Sunday first);
// - a rotating schedule (chart kind 1): a cycle of days worked and days off from that start.
// The lists cover the days from `de` to `ate`; what falls before the start is a worked day.
class TListasTrabalhoFolga {
public:
    // Reads the contract day in force on `de` (every value bound).
    static TListasTrabalhoFolga Carrega(DbContext& db, int empresa, int colaborador, const TDateTime_VEK& de,
                                        const TDateTime_VEK& ate);

    struct TQuadro {
        bool folgasAlternadas = false;
        bool alteraOrdem = false;
        std::array<bool, 7> diasAlternados{};  // Sunday .. Saturday
        TDateTime_VEK inicio;                  // start of the alternation or of the cycle
        int tipoEscala = 0;                    // 1: rotating schedule
        int diasTrabalho = 0, diasFolga = 0;
    };
    // Each employee's charts of a company by the day each contract day row starts, read at once.
    using TQuadrosEmpresa = std::map<int, std::vector<std::pair<TDateTime_VEK, TQuadro>>>;
    static TQuadrosEmpresa CarregaQuadros(DbContext& db, int empresa);
    // What Carrega gives, from the charts read by CarregaQuadros.
    static TListasTrabalhoFolga DoQuadro(const TQuadrosEmpresa& quadros, int colaborador, const TDateTime_VEK& de,
                                         const TDateTime_VEK& ate);
    // The lists of a chart, without the database.
    TListasTrabalhoFolga(const TQuadro& quadro, const TDateTime_VEK& de, const TDateTime_VEK& ate);

    // Whether the day ("dd/mm/yyyy") is an alternate day off.
    bool EstaNaListaDeFolgaAlternada(const std::string& dia) const;
    // Whether the day is off in the rotating schedule.
    bool EstaNaListaDeFolgaEscala(const TDateTime_VEK& dia) const;
    bool EscalaRevezamento() const { return quadro_.tipoEscala == 1; }

    const std::vector<TDateTime_VEK>& FolgasAlternadas() const { return folgasAlternadas_; }
    const std::vector<TDateTime_VEK>& DiasFolga() const { return diasFolga_; }
    const std::vector<TDateTime_VEK>& DiasTrabalhados() const { return diasTrabalhados_; }
    const TDateTime_VEK& De() const { return de_; }
    const TDateTime_VEK& Ate() const { return ate_; }

private:
    bool FolgaAlternada(const TDateTime_VEK& dia) const;
    bool FolgaEscala(const TDateTime_VEK& dia) const;

    TQuadro quadro_;
    TDateTime_VEK de_, ate_;
    std::vector<TDateTime_VEK> folgasAlternadas_, diasFolga_, diasTrabalhados_;
};

}  // namespace pm
