-- Absences entered for an employee, one header per competence with its days under it. An
-- unjustified absence (BDTIPOFAL 1) of a whole day (BDTIPODESCFAL 0) lowers the vacation right of
-- the acquisition period it falls in (CLT art. 130); one brought from the company the employee
-- was transferred from is marked BDTIPOFALTA2 1 with its origin.
CREATE TABLE KPX_EMP_TFALTAS (
    BDCODEMP INTEGER NOT NULL,
    BDCODCOL INTEGER NOT NULL,
    BDREFFAL INTEGER NOT NULL,  -- YYYYMM
    PRIMARY KEY (BDCODEMP, BDCODCOL, BDREFFAL)
);

CREATE TABLE KPX_EMP_TFALTAS_ITENS (
    BDCODEMP      INTEGER NOT NULL,
    BDCODCOL      INTEGER NOT NULL,
    BDREFFAL      INTEGER NOT NULL,
    BDDATAFAL     DATE NOT NULL,
    BDTIPOFAL     INTEGER DEFAULT 1 NOT NULL,  -- 0 justified, 1 unjustified, 2 suspension
    BDTIPODESCFAL INTEGER DEFAULT 0 NOT NULL,  -- 0 a whole day, 1 hours
    BDHORASFAL    NUMERIC(18,4),
    BDTIPODSRFAL  INTEGER,
    BDCODTIPO     INTEGER,  -- origin of the entry (253: imported from the portal)
    BDTIPOFALTA2  INTEGER DEFAULT 0 NOT NULL,
    BDCODEMPORIG  INTEGER,
    BDCODCOLORIG  INTEGER,
    PRIMARY KEY (BDCODEMP, BDCODCOL, BDDATAFAL),
    FOREIGN KEY (BDCODEMP, BDCODCOL, BDREFFAL) REFERENCES KPX_EMP_TFALTAS (BDCODEMP, BDCODCOL, BDREFFAL)
        ON DELETE CASCADE
);
