-- Holidays: national, state, city and union holidays, and the company's own.

-- A holiday of one date (BDDATAFERI) or of every year (BDMESDIAFERI as DDMM). It is the
-- union's when BDCODSINTRAB is set, else the city's, else the state's, else national.
CREATE TABLE TFERIADOSNOVO (
    BDCODFERI    INTEGER NOT NULL,
    BDDESCFERI   VARCHAR(100),
    BDDATAFERI   DATE,
    BDMESDIAFERI VARCHAR(4),
    BDCODUF      INTEGER,
    BDCODCID     INTEGER,
    BDCODSINTRAB INTEGER,
    BDFERIBANC   VARCHAR(5),  -- 'TRUE' = bank holiday only: a working day for the employees
    BDIDNORDA    INTEGER,
    CONSTRAINT PK_TFERIADOSNOVO PRIMARY KEY (BDCODFERI)
);

-- The company's own yearly holidays.
CREATE TABLE KPXF_BASE_TFERIEMP (
    BDCODEMP    INTEGER NOT NULL,
    BDDIAMESFES VARCHAR(4) NOT NULL,  -- DDMM
    BDDESCFES   VARCHAR(100),
    CONSTRAINT PK_KPXF_BASE_TFERIEMP PRIMARY KEY (BDCODEMP, BDDIAMESFES)
);
