#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Currency.h"
#include "platform/dao/TDAOFactory.h"
#include "platform/db/DbRows.h"
#include "platform/paycontrols/model/TTipoCodVerba.h"

namespace pm {

// The base a pay item takes part in (BDINSSVER, BDIRVER, BDFGTSVER).
enum class TVerbaIncidencia { viNao_Incide = 0, viFolha_Normal = 1, viFerias = 2, vi13_Salario = 3 };

// Manager of the pay-item register (KPX_BASE_TVERBAS): the groups of the classification and the
// pay items below them.
class TVerbasMGR : public TDAOFactory {
public:
    static constexpr const char* kTable = "KPX_BASE_TVERBAS";

    TVerbasMGR(DbContext& db, TComponent* owner, bool cad) : TDAOFactory(db, owner, cad, kTable) {}
    static std::unique_ptr<TVerbasMGR> CreateMgr(DbContext& db, TComponent* owner, bool cad) {
        return std::make_unique<TVerbasMGR>(db, owner, cad);
    }

    // The row of the code, group or pay item; false when none.
    bool SearchVerba(int codVer);
    // The pay items (not the groups) whose classification lies under the pattern, by code;
    // inactive items only when asked.
    void Select_Classificacao(std::string_view padrao, bool incluiInativas = false);
    // Every row in print order, earnings before deductions.
    void SelectOrdemVerbas();
    // The rows whose classification has `tamanho` characters and lies between two
    // classifications (compared as texts), by classification and code: a range of the automatic
    // print order.
    void SelectFaixaClassificacao(std::string_view de, std::string_view ate, int tamanho);
    // Every row by code, for the lookups of a report (GetDescricaoVerba).
    void Select_RelacaoVerbasAssociadas();
    // The active pay items by code, for a consult: those under any of the classifications given,
    // or every one when none is given.
    void SelectConsulta(const std::vector<std::string>& classificacoes);

    // The verbas paid and deducted by the stored payrolls of one kind (the combo code of
    // TTipoCalculoRH: 1 normal, 2 vacation, 4 13th salary, 5 its complement, 6 salary advance,
    // 7 complementary, 8 loose) in the competences from `inicial` to `final`, one row per company,
    // employee, competence and verba, with the employee's registration data and union. The
    // conditions come with their bound codes over "TEMP.BDCODEMP" and "VW_COL_REF_ATUAL.BDCODCOL";
    // class, function, cost centre and union are single codes, 0 for any. Ordered by company,
    // union when grouped by it, employee (by name for order 1), competence and verba. False when
    // no row was found; a kind the payrolls do not store is a program fault.
    bool GetImpressaoVerbasFolha(const SqlCommand& empresas, const SqlCommand& colaboradores, bool agruparSindicato,
                                 int ordem, int tipoFolha, int inicial, int final, int classe, int funcao,
                                 int centroCusto, int sindicato, int referenciaCadastro);
    DbRows GetClientDataSet() const { return RowsHeld(); }

    bool IsItem() const;
    int GetCODVER() const { return FN("BDCODVER").AsInteger(); }
    std::string GetDESCVER() const { return FN("BDDESCVER").AsString(); }
    std::string GetCLAVER() const { return FN("BDCLAVER").AsString(); }
    TTipoCodVerba GetTIPOCODVER() const { return static_cast<TTipoCodVerba>(FN("BDTIPOCODVER").AsInteger()); }
    int GetORDEMVER() const { return FN("BDORDEMVER").AsInteger(); }
    int GetTIPOREFVER() const { return FN("BDTIPOREFVER").AsInteger(); }
    Currency GetHEVER() const { return FN("BDHEVER").AsCurrency(); }
    TVerbaIncidencia GetINSSVER() const { return Incidencia("BDINSSVER"); }
    TVerbaIncidencia GetIRVER() const { return Incidencia("BDIRVER"); }
    TVerbaIncidencia GetFGTSVER() const { return Incidencia("BDFGTSVER"); }
    bool GetBASESFVER() const { return FN("BDBASESFVER").AsInteger() != 0; }
    bool GetDSRVER() const { return FN("BDDSRVER").AsFlag(); }
    bool GetRAISVER() const { return FN("BDRAISVER").AsFlag(); }
    bool GetPISVER() const { return FN("BDPISVER").AsFlag(); }
    bool GetMEDIA13VER() const { return FN("BDMEDIA13VER").AsFlag(); }
    bool GetMEDIAFERVER() const { return FN("BDMEDIAFERVER").AsFlag(); }
    std::string GetFORMULAREFAUXVER() const { return FN("BDFORMULAREFAUXVER").AsString(); }
    std::string GetFORMULAREFVER() const { return FN("BDFORMULAREFVER").AsString(); }
    std::string GetFORMULAVALVER() const { return FN("BDFORMULAVALVER").AsString(); }
    bool GetATIVOVER() const { return FN("BDATIVOVER").AsFlag(); }
    // The eSocial nature of the rubrica (table 3); 0 when the item names none.
    int GetNATRUBRVER() const { return FN("BDNATRUBRVER").IsNull() ? 0 : FN("BDNATRUBRVER").AsInteger(); }
    // Part of an intermittent worker's remuneration (the notice's average).
    bool GetREMINTERMVER() const { return FN("BDREMINTERMVER").AsFlag(); }

private:
    TVerbaIncidencia Incidencia(std::string_view column) const {
        return static_cast<TVerbaIncidencia>(FN(column).AsInteger());
    }
};

}  // namespace pm
