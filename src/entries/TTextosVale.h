#pragma once

namespace pm {

struct TDescritorVale;

// What the screens of the transport voucher and those of the meal voucher say and open: the same
// screens over the other voucher's tables.
struct TTextosVale {
    const TDescritorVale& dados;
    const char* processo;   // the screens' class names
    const char* consulta;
    const char* relatorio;
    const char* recursoBloqueio;  // the host's lock resource of the run
    const char* captionProcesso;
    const char* captionConsulta;
    const char* captionRelatorio;
    const char* statusProcesso;   // the progress window's caption
    const char* botaoRelatorio;   // the run's button that opens the report
    const char* botaoApuracao;    // the report's button that opens the run
    const char* container;        // the consult's fields container
    const char* tituloItem;       // the item's column
    const char* titulos[2];       // of the report's models 0 and 1
    const char* quebraDescricao;
    const char* quebraSufixo;
    int contadorUso;  // the usage feature a finished run counts; 0 for none

    static const TTextosVale& Transporte();
    static const TTextosVale& Refeicao();
};

}  // namespace pm
