#pragma once
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/screens/paycontrols/TfrConsulta_Padrao_Calculos_Treeview.h"

namespace pm {

class TSitColMGR;

// A calculation consult that knows the leaves (situations) of the month it was opened for: the
// opener's month, or the workstation's when the opener's competence is empty; a year edit stands
// for its December. With a marked column, each node of that column (the competence) of an employee
// on leave in the month reads " (Afastamento: <code> - <description>)"; the mark is text only.
class TfrConsultaCalculoComAfastamentos : public TfrConsulta_Padrao_Calculos_Treeview {
public:
    // `campoMarcado` empty: the leaves are loaded, never shown.
    TfrConsultaCalculoComAfastamentos(TComponent* owner, std::string campoMarcado);
    ~TfrConsultaCalculoComAfastamentos() override;

    void SetListaObj(const TListaObj& lista) override;

protected:
    void fOnFieldDisplay(const std::string& campo, std::string& texto, const TNoGrupo& no) override;
    void FormCreate() override;

    // The situations of the opener's month, per company and employee.
    void CarregaSituacoes(int competencia);

    TSitColMGR* FDAOSit = nullptr;

private:
    std::string campoMarcado_;
    std::map<std::pair<int, int>, std::string> afastamentos_;
};

}  // namespace pm
