-- Closed fiscal periods of a company: nothing may be paid on a day from BDDATAINIZER to
-- BDDATAFIMZER (the vacation refuses a payment date inside one).
CREATE TABLE KQMB_EMPRESAS_TENCEXE (
    BDCODEMP     INTEGER NOT NULL,
    BDDATAINIZER DATE NOT NULL,
    BDDATAFIMZER DATE NOT NULL,
    PRIMARY KEY (BDCODEMP, BDDATAINIZER)
);

-- Stored vacations waiting to go to the web HR portal, one row per vacation; deleting the
-- vacation takes its row away with it.
CREATE TABLE KPXF_EMP_NORDA_FERIAS (
    BDCODEMP        INTEGER NOT NULL,
    BDCODCOL        INTEGER NOT NULL,
    BDINIPERAQUISFE DATE NOT NULL,
    BDCODFE         INTEGER NOT NULL,
    BDIDNORDA       INTEGER,
    BDIDCOLNORDA    INTEGER,
    BDNORDAIMP      INTEGER,
    BDINIPERGOZOFE  DATE,
    BDFIMPERGOZOFE  DATE,
    BDQTDGOZOFE     NUMERIC(18,4),
    BDREFPAGABOFE   INTEGER,
    BDQTDABONOFE    NUMERIC(18,4),
    BDDATAPAGFE     DATE,
    PRIMARY KEY (BDCODEMP, BDCODCOL, BDINIPERAQUISFE, BDCODFE)
);
