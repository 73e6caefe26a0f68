// a report part
