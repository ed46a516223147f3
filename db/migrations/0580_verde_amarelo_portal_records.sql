-- Contrato Verde e Amarelo periods waiting to go to the web HR portal, one row per period: the
-- period as last saved here, or its deletion (BDEXCLUIDO), with the screen it came from. The
-- portal exchange sends the rows whose BDNORDAIMP is still empty.
CREATE TABLE KPX_EMP_NORDA_VERDE_AMARELO (
    BDCODEMP       INTEGER NOT NULL,
    BDCODCOL       INTEGER NOT NULL,
    BDCODCONT      INTEGER NOT NULL,
    BDDATAINI      DATE,
    BDDATAFIM      DATE,
    BDDIASPRAZO    INTEGER,
    BDEXCLUIDO     VARCHAR(5) DEFAULT 'FALSE' NOT NULL,
    BDORIGEM       VARCHAR(100),
    BDDATAGRAVACAO TIMESTAMP,
    BDIDNORDA      INTEGER,
    BDIDCOLNORDA   INTEGER,
    BDNORDAIMP     INTEGER,
    PRIMARY KEY (BDCODEMP, BDCODCOL, BDCODCONT)
);
