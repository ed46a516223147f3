-- Banks by their clearing (FEBRABAN) code, the code an employee's payment data names, and their
-- branches: the branch number as the employee's row keeps it (BDCODAG), as printed (leading
-- zeros) and its check digit.
CREATE TABLE TBANCOS (
    BDCODBAN INTEGER NOT NULL,
    BDNOMBAN VARCHAR(150),
    CONSTRAINT PK_TBANCOS PRIMARY KEY (BDCODBAN)
);

CREATE TABLE TBANCOS_AG (
    BDCODBAN     INTEGER NOT NULL,
    BDCODAG      INTEGER NOT NULL,
    BDCODAGBAN   VARCHAR(10),
    BDCODAGBANDV VARCHAR(2),
    BDNOMAG      VARCHAR(100),
    CONSTRAINT PK_TBANCOS_AG PRIMARY KEY (BDCODBAN, BDCODAG)
);

-- The tip percentage an employee earns on the bills of the house, printed on the pay slip.
ALTER TABLE KPXF_EMP_TCOL_CALC ADD BDPERCGORJ NUMERIC(18,4);
