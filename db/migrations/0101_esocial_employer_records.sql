-- What the employer's table events read and the company records lacked.

-- Payroll tax relief indicator of the employer (0 not applicable, 1 relief applies, 2 public body).
ALTER TABLE KPXF_BASE_TEMPESOCIAL ADD BDINDDESFOLHA INTEGER DEFAULT 0;

-- FPAS codes and the other entities (terceiros) a lotação pays for.
CREATE TABLE KPX_BASE_TFPAS_TERCEIROS (
    BDCODFPASTERC INTEGER NOT NULL,
    BDFPAS        INTEGER NOT NULL,   -- FPAS code, 3 digits
    BDCODTERC     VARCHAR(4) NOT NULL, -- other-entities code, 4 digits
    BDDESCRICAO   VARCHAR(150),
    CONSTRAINT PK_KPX_BASE_TFPAS_TERCEIROS PRIMARY KEY (BDCODFPASTERC)
);

-- Administrative and judicial processes of a company that suspend or change what it owes.
CREATE TABLE KPX_ESOCIAL_TPROCESSO (
    BDCODEMP      INTEGER NOT NULL,
    BDCODPROC     INTEGER NOT NULL,
    BDTPPROC      INTEGER NOT NULL,    -- 1 administrative, 2 judicial, 4 FAP
    BDNRPROC      VARCHAR(21) NOT NULL,
    BDINIVALID    INTEGER NOT NULL,    -- YYYYMM
    BDFIMVALID    INTEGER,
    BDINDAUTORIA  INTEGER,             -- 1 the company, 2 another entity
    BDINDMATPROC  INTEGER NOT NULL,    -- 1 tax, 7 FGTS
    BDOBSERVACAO  VARCHAR(255),
    BDUFVARA      VARCHAR(2),
    BDCODMUNIC    INTEGER,             -- IBGE code of the court's city
    BDIDVARA      INTEGER,
    CONSTRAINT PK_KPX_ESOCIAL_TPROCESSO PRIMARY KEY (BDCODEMP, BDCODPROC)
);

-- The suspensions a process grants.
CREATE TABLE KPX_ESOCIAL_TPROCESSO_SUSP (
    BDCODEMP      INTEGER NOT NULL,
    BDCODPROC     INTEGER NOT NULL,
    BDCODSUSP     BIGINT NOT NULL,
    BDINDSUSP     VARCHAR(2) NOT NULL,
    BDDTDECISAO   DATE NOT NULL,
    BDINDDEPOSITO VARCHAR(5) DEFAULT 'FALSE' NOT NULL,
    CONSTRAINT PK_KPX_ESOCIAL_TPROCESSO_SUSP PRIMARY KEY (BDCODEMP, BDCODPROC, BDCODSUSP),
    CONSTRAINT FK_KPX_ESOCIAL_TPROCESSO_SUSP FOREIGN KEY (BDCODEMP, BDCODPROC)
        REFERENCES KPX_ESOCIAL_TPROCESSO (BDCODEMP, BDCODPROC) ON DELETE CASCADE
);

-- The eSocial rubrica of a pay item: its nature (eSocial table 3) and, where the module's
-- incidences do not tell it, the incidence codes sent. An empty code is derived from the pay
-- item's own INSS, IRRF and FGTS incidences.
ALTER TABLE KPX_BASE_TVERBAS ADD BDNATRUBRVER INTEGER;
ALTER TABLE KPX_BASE_TVERBAS ADD BDCODINCCPVER VARCHAR(2);
ALTER TABLE KPX_BASE_TVERBAS ADD BDCODINCIRRFVER VARCHAR(4);
ALTER TABLE KPX_BASE_TVERBAS ADD BDCODINCFGTSVER VARCHAR(2);
