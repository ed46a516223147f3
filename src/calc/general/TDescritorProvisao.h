#pragma once
#include <functional>
#include <memory>

namespace pm {

class DbContext;
class TCalculo;
class TComponent;
class TProvisaoMGR;

// One accrual run (the 13th salary or the vacation) as data: the accrual base runs one loop over
// these rows; the two screens differ only by them.
struct TDescritorProvisao {
    const char* classe = "";
    const char* unidade = "";
    const char* titulo = "";
    const char* recurso = "";          // lock resource and rights ("frProcessoProvisao13Salario")
    const char* consulta = "";         // the consult opened by F9 and the consult button
    const char* relatorio = "";        // the report of spImpressora
    const char* dicaRelatorio = "";
    const char* dicaAviso = "";
    const char* aguarde = "";          // caption of the progress window
    const char* intermitente = "";     // the employee guards
    const char* verdeAmarelo = "";
    std::function<std::unique_ptr<TCalculo>(DbContext&, TComponent*)> motor;
    std::function<std::unique_ptr<TProvisaoMGR>(DbContext&, TComponent*)> manager;
};

const TDescritorProvisao& DescritorProvisao13();
const TDescritorProvisao& DescritorProvisaoFerias();

}  // namespace pm
