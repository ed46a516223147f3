-- The payroll checking centre: per run of an automated task (BDCODAUTOTHREAD, 1 = the normal
-- payroll) and competence, a row per company (BDCODCOL 0) or employee. BDSTATUS 6 = error,
-- 11 = inconsistency; BDCONFERIDO 'TRUE' once a person checked it; BDEMAIL 1 e-mailed, 3 not;
-- BDVEKREPORT 2 waiting for the portal, 1 published, 3 not published.
CREATE TABLE KQX_EMP_TCONFERENCIA_FOLHA (
    BDCODEMP        INTEGER NOT NULL,
    BDCODCOL        INTEGER DEFAULT 0 NOT NULL,
    BDREFPROC       INTEGER NOT NULL,
    BDCODAUTOTHREAD INTEGER NOT NULL,
    BDSTATUS        INTEGER,
    BDCONFERIDO     VARCHAR(5) DEFAULT 'FALSE',
    BDEMAIL         INTEGER,
    BDVEKREPORT     INTEGER,
    CONSTRAINT PK_KQX_EMP_TCONFERENCIA_FOLHA PRIMARY KEY (BDCODEMP, BDCODCOL, BDREFPROC, BDCODAUTOTHREAD)
);

-- Occurrences (messages) of a run per employee: the errors the checking centre lists.
CREATE TABLE KPX_EMP_TOCORRENCIA_COL (
    BDCODEMP        INTEGER NOT NULL,
    BDCODCOL        INTEGER DEFAULT 0 NOT NULL,
    BDREF           INTEGER NOT NULL,
    BDCODAUTOTHREAD INTEGER NOT NULL,
    BDITEM          INTEGER NOT NULL,
    BDTIPO          INTEGER,
    BDORIGEM        VARCHAR(30),
    BDDESC          VARCHAR(1000),
    CONSTRAINT PK_KPX_EMP_TOCORRENCIA_COL PRIMARY KEY (BDCODEMP, BDCODCOL, BDREF, BDCODAUTOTHREAD, BDITEM)
);
