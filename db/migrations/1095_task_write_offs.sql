-- The office's task write-offs: an obligation or a service of a company for a competence
-- recorded as done by the screen that did it (the host's task agenda reads them). One row per
-- company, competence, kind, screen, complement and employee (0 for the company): writing it
-- again records the latest run.
CREATE TABLE TBAIXA_TAREFA (
    BDCODEMP        INTEGER NOT NULL,
    BDCOMPETENCIA   INTEGER NOT NULL,
    BDTIPO          CHAR(1) NOT NULL,
    BDCLASSE        VARCHAR(100) NOT NULL,
    BDCOMPLEMENTO   VARCHAR(200) DEFAULT '' NOT NULL,
    BDCODCOL        INTEGER DEFAULT 0 NOT NULL,
    BDDATA          DATE NOT NULL,
    BDOBRIGACAO     INTEGER NOT NULL,
    BDTIPOIMPRESSAO INTEGER NOT NULL,
    BDCONCLUIDO     VARCHAR(5) DEFAULT 'TRUE' NOT NULL,
    BDOBSERVACAO    VARCHAR(500) DEFAULT '' NOT NULL,
    BDARQUIVO       VARCHAR(500) DEFAULT '' NOT NULL,
    BDCODUSU        INTEGER,
    BDNOMUSU        VARCHAR(60),
    BDDATAHORA      TIMESTAMP NOT NULL,
    CONSTRAINT PK_TBAIXA_TAREFA PRIMARY KEY (BDCODEMP, BDCOMPETENCIA, BDTIPO, BDCLASSE, BDCOMPLEMENTO, BDCODCOL),
    CONSTRAINT CK_TBAIXA_TAREFA_TIPO CHECK (BDTIPO IN ('O', 'S'))
);
