#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "calc/general/TDescritorProvisao.h"
#include "platform/vekcontrols/TfrConsulta_Padrao_VEK.h"

namespace pm {

class TEdit_Codigo_Search_VEK;
class TFieldsContainerFolha;
class TfrConsultaFiltroProvisoes;
class TProvisaoMGR;

// The consult of the stored accruals of a kind (a TDescritorProvisao row), row by row: the
// employee's accrual of a month in a tint of its own (the months alternate), its balance in bold,
// the payments in italic under it, a termination's payment in red, the bases only on the month's
// first line. Opened by the accrual run from its employee field, it lists what that field and its
// company field hold, and hides the columns of a single company or employee typed. A row deleted
// takes the employee's whole accrual of its month with it, unless the month is locked for postings
// or its fiscal year closed. spFiltrar opens the filter of companies, employees and month.
class TfrConsultaProvisao_Padrao : public TfrConsulta_Padrao_VEK {
public:
    using TCodigos = std::vector<int64_t>;

    TfrConsultaProvisao_Padrao(TComponent* owner, const TDescritorProvisao& descritor);

    TFieldsContainerFolha* ContainerProvisao;
    TSpeedButton* spFiltrar;

    const TDescritorProvisao& Descritor() const { return descritor_; }
    // The company and employee edits of the run that opened the consult; null otherwise.
    TEdit_Codigo_Search_VEK* EditEmpresaOrigem() const;
    TEdit_Codigo_Search_VEK* EditColaboradorOrigem() const;
    bool MostraEmp() const { return FMostraEmp; }
    bool MostraCol() const { return FMostraCol; }

    // Lists the accruals of the companies, employees (empty: all) and competence (0: all).
    void SelectConsulta(const TCodigos& empresas, const TCodigos& colaboradores, int competencia);
    // The filter chose rows: every row listed may be deleted at once.
    void SetRegistrosFiltrados();
    void spFiltrarClick(TObject* sender);

    // The codes an edit holds: its stored selection, or the code typed; empty when nothing is.
    static TCodigos Codigos(const TEdit_Codigo_Search_VEK* edit);

protected:
    TDAOFactory* SetDAOFactory() override;
    void FormCreate() override;
    std::string MotivoNaoExclui(int registro) const override;
    void ExclusaoGravada() override;

private:
    void grGrid_Padrao_VEKMostraDado(TObject* sender, const std::string& coluna, const DbValue& valor, std::string& texto);
    void DesenhaCelula(int col, int row, TCellStyle& estilo) const;
    void AtualizaCaption();
    int Linha(int registro) const;
    static TEdit_Codigo_Search_VEK* EditEmpresaDe(const TEdit_Codigo_Search_VEK* colaborador);

    const TDescritorProvisao& descritor_;
    const TDescritorConsultaProvisao& consulta_;
    TProvisaoMGR* provisao_ = nullptr;
    bool FMostraEmp = true;
    bool FMostraCol = true;
    int32_t FCor;
    TCodigos empresas_, colaboradores_;
    int competencia_ = 0;
};

}  // namespace pm
