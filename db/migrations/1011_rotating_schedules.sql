-- A rotating schedule (escala de revezamento): a chart of kind 1 works BDESCALADIASTRAB days and
-- then rests BDESCALADIASFOLGA days, in a cycle counted from the alternation start of the
-- employee's contract day (else of the chart), whatever the weekday.
ALTER TABLE KPX_BASE_TQH
    ADD BDTIPOESCALA      INTEGER,
    ADD BDESCALADIASTRAB  INTEGER,
    ADD BDESCALADIASFOLGA INTEGER;
