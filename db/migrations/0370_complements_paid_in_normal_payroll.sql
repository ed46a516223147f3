-- The indications that a complement of a range of competences is (or will be) paid inside the
-- normal payroll of a later month: the complement's own screens refuse to pay it again on a date
-- of its own in that month.
CREATE TABLE RH_EMP_TFOLHACOMP (
    BDCODEMP    INTEGER NOT NULL,
    BDCODCOL    INTEGER NOT NULL,
    BDREFINI    INTEGER NOT NULL,
    BDREFFIM    INTEGER NOT NULL,
    BDREFPAGFN  INTEGER NOT NULL,
    BDCODACCONV INTEGER DEFAULT 0 NOT NULL,
    PRIMARY KEY (BDCODEMP, BDCODCOL, BDREFINI, BDREFPAGFN, BDCODACCONV)
);
