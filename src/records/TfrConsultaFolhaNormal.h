#pragma once
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/paycontrols/forms/TfrConsulta_Padrao_Calculos_Treeview.h"

namespace pm {

class TSitColMGR;

// "Consulta Cálculos de Folha Normal": the stored normal payrolls by company, employee and
// competence; a competence node of an employee on leave in the month the consult was opened for
// is marked " (Afastamento: <code> - <description>)".
class TfrConsultaFolhaNormal : public TfrConsulta_Padrao_Calculos_Treeview {
public:
    explicit TfrConsultaFolhaNormal(TComponent* owner);
    ~TfrConsultaFolhaNormal() override;

    void SetListaObj(const TListaObj& lista) override;

protected:
    std::unique_ptr<TDadosConsultaCalculo> GetDadosConsultaCalculo() override;
    std::vector<std::string> GetDicionario() override;
    std::vector<std::string> TitulosGrade() const override;
    void fOnFieldDisplay(const std::string& campo, std::string& texto, const TNoGrupo& no) override;
    void FormCreate() override;

    // The situations of the opener's month, per company and employee.
    void CarregaSituacoes(int competencia);

    TSitColMGR* FDAOSit = nullptr;

private:
    std::map<std::pair<int, int>, std::string> afastamentos_;
};

}  // namespace pm
