#pragma once
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/core/TDateTime_VEK.h"
#include "platform/dao/TDAOFactory.h"
#include "platform/staff/employees/TSituacaoFuncionario.h"

namespace pm {

// The weekly rest days of an employee's schedule (1 = Sunday .. 7 = Saturday).
struct TDiasDescanso {
    std::vector<int> dias;
    bool semHorario = false;  // no schedule, or a schedule without timetable rows
};

// Which employees a listing by employee takes: companies (all when none), one employee, union,
// class and job function (any when not given), their situation in the competence, and the order.
struct TFiltrosColaboradores {
    std::vector<int> empresas;
    std::optional<int> colaborador, sindicato, classe, funcao;
    int competencia = 0;
    TSituacaoFuncionario situacao = TSituacaoFuncionario::tcSomenteAtivos;
    bool ordemAlfabetica = false;
};

// Employees and contributors of companies (KPX_EMP_TCOLCON), with the questions the screens and
// calculations ask about one of them.
class TRH_COLCONMGR : public TDAOFactory {
public:
    static constexpr const char* kTable = "KPX_EMP_TCOLCON";

    TRH_COLCONMGR(DbContext& db, TComponent* owner, bool cad) : TDAOFactory(db, owner, cad, kTable) {}
    static std::unique_ptr<TRH_COLCONMGR> CreateMgr(DbContext& db, TComponent* owner, bool cad) {
        return std::make_unique<TRH_COLCONMGR>(db, owner, cad);
    }

    // The employee with his latest name; false when he does not exist.
    bool Select_Adm(int empresa, int colaborador);
    // The employee with name and e-mail in force at the competence (a report's recipient);
    // false when he does not exist.
    bool ExisteColaboradorRelatorio(int empresa, int colaborador, int competencia);

    // The employees of the filter with the data in force at its competence: BDCODEMP, BDNOMEMP,
    // BDCODCOL, BDNOMCOL, BDDATAADMCOL, BDCODSINTRAB, BDDESCSINTRAB, BDCODCLA, BDCODPLAFUC,
    // BDCODTFUC, BDDESCTFUC; by company, then code or name. False when there is none.
    bool GetSQlRelVerbasAssociadas2(const TFiltrosColaboradores& filtros);

    int GetCODEMP() const { return FN("BDCODEMP").AsInteger(); }
    int GetCODCOL() const { return FN("BDCODCOL").AsInteger(); }
    TDateTime_VEK GetDATAADMCOL() const { return FN("BDDATAADMCOL").AsDate(); }
    // 0 employee, 1 contributor, 9 partner.
    int GetCONTRCOL() const { return FN("BDCONTRCOL").AsInteger(); }
    std::string GetNOMCOL() const { return FN("BDNOMCOL").AsString(); }
    std::string GetEMAILCOL() const { return FN("BDEMAILCOL").AsString(); }

    // Questions about one employee at a competence (0: his latest rows); a missing employee
    // answers false. They leave the cursor's rows alone.
    bool IsColaboradorVerdeAmarelo(int empresa, int colaborador, int competencia = 0);
    bool IsIntermitente(int empresa, int colaborador, int competencia = 0);
    bool VerificaIntermitente(int empresa, int colaborador, int competencia = 0) {
        return IsIntermitente(empresa, colaborador, competencia);
    }
    bool IsContribuinteSocioCotista(int empresa, int colaborador, int competencia = 0);
    // The same questions about every employee of a company at once: those they answer true for.
    std::set<int> ColaboradoresVerdeAmarelo(int empresa, int competencia = 0);
    std::set<int> ContribuintesSocioCotistas(int empresa, int competencia = 0);
    // The weekly rest days of the schedule in force on the competence's last day.
    TDiasDescanso GetDiasDeDescanco(int empresa, int colaborador, int competencia);
    // The same for every employee of the company at once; one missing has no timetable.
    std::map<int, TDiasDescanso> GetDiasDeDescancoEmpresa(int empresa, int competencia);

private:
    int CategoriaESocial(int empresa, int colaborador, int competencia);
};

}  // namespace pm
