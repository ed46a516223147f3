#pragma once
#include <string>
#include <vector>

#include "platform/core/Currency.h"
#include "platform/core/TDateTime_VEK.h"

namespace pm {

// Kind of salary (KPXF_EMP_TCOL_CALC.BDTIPOCOL): what BDSALBASECOL is an amount of.
enum class TTipoSalario : int { Mensalista = 0, Diarista = 1, Horista = 2, Comissionado = 3, HoristaEspecial = 4 };

// A dependant of an employee as the payroll reads it (KPX_EMP_TDEP and its rows per competence).
struct TDependenteColaborador {
    int codigo = 0;  // BDCODDPN, numbered per employee
    std::string nome;
    std::string cpf;  // optional; masked or not
    TDateTime_VEK nascimento;
    int parentesco = 0;  // KPX_TTIPO_DEP_ESOCIAL.BDCODTIPODEP
    bool irrf = false;
    bool salarioFamilia = false;
    bool invalido = false;
    TDateTime_VEK entrada;  // counts for the employee from; empty: the date of birth
};

// An employee and the contract data the payroll derives from, as of one competence. Codes left
// 0 are "not given" and stored as null.
struct TColaboradorContrato {
    int empresa = 0;
    int codigo = 0;
    int contribuinte = 0;  // BDCONTRCOL: 0 employee, 1 contributor, 9 partner
    std::string nome;
    std::string cpf;  // masked or not; stored digits only
    std::string pis;
    int sexo = -1;  // 0 female, 1 male, -1 not given
    TDateTime_VEK nascimento;
    TDateTime_VEK admissao;

    // The salary and the contract links hold from this date on; empty: the admission date.
    TDateTime_VEK dataAlteracao;
    Currency salario;
    TTipoSalario tipoSalario = TTipoSalario::Mensalista;
    Currency horasMensais = Currency::FromInteger(220);
    Currency horasSemanais = Currency::FromInteger(44);
    Currency horasDiarias = Currency::FromRaw(73333);  // 44 / 6
    int formaPagamento = 0;  // 0 monthly, 1 fortnightly, 2 daily, 3 weekly

    int categoriaESocial = 101;  // KPX_ESOCIAL_TCATEGORIA.BDCODIGO
    int categoriaModulo = 1;     // KPX_BASE_TCATEGORIA.BDCODCATEGORIA
    TDateTime_VEK opcaoFgts;     // empty: the admission date
    Currency percFgts = Currency::FromInteger(8);

    int classe = 0;     // KPX_BASE_TCLASSE
    int sindicato = 0;  // KPX_BASE_TSINDTRAB
    int planoCentro = 0;  // cost-centre plan (TCENTROS) and centre in it (CENTROS_TPCC)
    int64_t centroCusto = 0;
    int planoFuncao = 0;  // job-function plan and function (KPX_FUNCOES_TFUC)
    int funcao = 0;

    int modoPagamento = 0;  // KPXF_EMP_TCOLCON_BANCO: 0 bank credit, 1 cash, 2 cheque
    int banco = 0;          // FEBRABAN code
    int agencia = 0;
    std::string conta;
    std::string digitoConta;

    std::vector<TDependenteColaborador> dependentes;

    TDateTime_VEK DataAlteracao() const { return dataAlteracao.IsEmpty() ? admissao : dataAlteracao; }
};

}  // namespace pm
